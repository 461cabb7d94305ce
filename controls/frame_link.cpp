/*
 * Stores the pointer to the main frame without owning it.
 */
#include "controls/frame_link.h"

namespace {
FrameLink* g_frame = nullptr;
}

FrameLink* frame_link() {
    return g_frame;
}

void set_frame_link(FrameLink* frame) {
    g_frame = frame;
}
