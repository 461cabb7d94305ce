#pragma once
// Handles: slot table, reuse counts, lookups and the walks over the window tree.
#include <functional>
#include <vector>
#include "plat/app.h"
#include "window_record.h"

namespace plat::detail {

void set_handle_range(HandleRange range);
HandleRange handle_range();

// A live window's record; null for 0, a stale handle or a slot outside this program's range.
// A handle whose high word is 0 names whatever window lives in its slot.
WindowRecord* find_record(Hwnd hwnd);

// Gives the record a handle in the lowest free slot.
bool allocate_handle(WindowRecord* record);
// The slot becomes free; the handle is refused from now on.
void release_handle(WindowRecord* record);

// Top-level windows in creation order.
const std::vector<WindowRecord*>& top_level_records();
void add_top_level(WindowRecord* record);
void remove_top_level(WindowRecord* record);

WindowRecord* top_level_of(WindowRecord* record);
// The window and all its ancestors are shown. Inline: every pass of the loop asks it of
// each window waiting for a paint.
inline bool record_visible(const WindowRecord* record) {
    for (const WindowRecord* r = record; r; r = r->parent) {
        if (!(r->style & WS_VISIBLE)) return false;
    }
    return record != nullptr;
}
// The window and its ancestors are enabled.
bool record_enabled(const WindowRecord* record);
// Depth first in creation order; stops when `visit` answers false. Answers false if stopped.
bool walk_descendants(WindowRecord* record, const std::function<bool(WindowRecord*)>& visit);

// The record behind a widget of the layer (or one of its inner widgets), or null.
WindowRecord* record_from_widget(QWidget* widget);

}  // namespace plat::detail
