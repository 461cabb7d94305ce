/*
 * Keeps one process-wide pointer to the main view, without owning it.
 */
#include "controls/dialog_host.h"

namespace {
ViewLink* g_view = nullptr;
}

ViewLink* active_view_link() {
    return g_view;
}

void set_active_view_link(ViewLink* view) {
    g_view = view;
}
