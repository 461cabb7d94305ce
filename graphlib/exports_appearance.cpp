// Colours, borders, margins, slots and titles.
#include <algorithm>
#include "graphlib/auto_layout.h"
#include "graphlib/export_frame.h"
#include "graphlib/layout.h"
#include "graphlib/scroller.h"
#include "graphlib/title_bands.h"
#include "graphlib/titles.h"
#include "graphlib/transform.h"

using namespace ktp;

namespace {

// Setters that change what the layout measures lay the graph out again while auto location is on.
void relayout(Graph& g, int32_t redraw) {
    if (g.auto_location) auto_layout(g, redraw);
}

// Invalidates without asking for the background to be erased.
void invalidate_band_when_visible(const Graph& g, const plat::Rect& band) {
    if (plat::is_window_visible(g.window)) plat::invalidate_rect(g.window, &band, false);
}

// Names a title once, so that title_of and band_of pick the record and the rectangle that belong
// together. Both treat a kind without its own case as Y.
enum class TitleKind { main, x, y };

Title& title_of(Graph& g, TitleKind kind) {
    switch (kind) {
    case TitleKind::main: return g.main_title;
    case TitleKind::x: return g.x_title;
    default: return g.y_title;
    }
}

plat::Rect band_of(const Graph& g, TitleKind kind) {
    switch (kind) {
    case TitleKind::main: return main_title_rect(g);
    case TitleKind::x: return x_title_rect(g);
    default: return y_title_rect(g);
    }
}

// Every title setter: the change, the layout, then its band when asked and visible.
template <typename Change>
int32_t change_title(KtpGraphHandle handle, TitleKind kind, int32_t redraw, Change change) {
    return with_graph(handle, [&](Graph& g) {
        // The change comes first because the layout measures the new text or font.
        change(g, title_of(g, kind));
        relayout(g, redraw);
        // The band is worked out after the layout, which may have moved it.
        if (redraw) invalidate_band_when_visible(g, band_of(g, kind));
    });
}

// The member pointer chooses which of the slot's values is stored. A slot outside 0 to slot_count
// - 1 stores nothing, yet a requested redraw still takes place.
int32_t set_slot_view(KtpGraphHandle handle, int32_t slot, int32_t redraw, double SlotView::*field, double value) {
    return with_graph(handle, [&](Graph& g) {
        if (slot >= 0 && slot < g.slot_count) {
            SlotView& view = g.slots[static_cast<size_t>(slot)];
            view.*field = value;
            // One flag covers the slot's minimum, maximum and tick step, so setting any of the
            // three raises it for all.
            view.own_y_view = 1;
        }
        if (redraw) invalidate_client_when_visible(g);
    });
}

}  // namespace

extern "C" {

int32_t KtpSetItemColor(KtpGraphHandle handle, uint32_t item, uint32_t color, int32_t redraw) {
    return with_graph(handle, [&](Graph& g) {
        // The item is unsigned, so a negative number passed by a caller turns into a large one and
        // is refused by this single test.
        if (item >= static_cast<uint32_t>(kColorItems)) return;
        g.colors[item] = color;
        // The Y title is kept as a bitmap, which would otherwise go on showing the old colour.
        if (item == kYTitleColor) rebuild_y_title_bitmap(g);
        if (redraw) invalidate_client(g);
    });
}

int32_t KtpSetFrameBorderStyle(KtpGraphHandle handle, int32_t style, int32_t redraw) {
    return with_graph(handle, [&](Graph& g) {
        g.frame_style = style;
        if (redraw) invalidate_frame_band(g, g.frame_width + 1);
    });
}

int32_t KtpSetFrameBorderWidth(KtpGraphHandle handle, int32_t pixels, int32_t redraw) {
    return with_graph(handle, [&](Graph& g) {
        // Kept because the redraw must also cover the old frame. Going from 5 pixels to 2
        // invalidates a band of 6, not 3.
        const int32_t old = g.frame_width;
        g.frame_width = pixels;
        // Runs after the new width is stored, so that the scroller is placed by it.
        place_scroller(g);
        if (redraw) invalidate_frame_band(g, std::max(old, pixels) + 1);
    });
}

int32_t KtpSetGraphBorderStyle(KtpGraphHandle handle, int32_t style, int32_t redraw) {
    return with_graph(handle, [&](Graph& g) { store_and_invalidate(g, g.graph_border_style, style, redraw); });
}

int32_t KtpSetGraphBorderWidth(KtpGraphHandle handle, int32_t pixels, int32_t redraw) {
    return with_graph(handle, [&](Graph& g) { store_and_invalidate(g, g.graph_border_width, pixels, redraw); });
}

int32_t KtpSetGraphDisplaySpace(KtpGraphHandle handle, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                int32_t redraw) {
    return with_graph(handle, [&](Graph& g) {
        // Under automatic location the layout sets the margins, so the caller's values are dropped
        // and nothing is redrawn.
        if (!g.auto_location) set_margins(g, left, top, right, bottom, redraw);
    });
}

// Switching on also forces grid alignment. Switching off changes neither the alignment nor the
// margins, so the graph stays where the last layout put it.
int32_t KtpSetAutoGraphLocation(KtpGraphHandle handle, int32_t on, int32_t redraw) {
    return with_graph(handle, [&](Graph& g) {
        g.auto_location = on;
        if (on) {
            g.align_to_grid = 1;
            auto_layout(g, redraw);
        }
        // Needed when switching off, as auto_layout does not run then.
        if (redraw) invalidate_client(g);
    });
}

int32_t KtpSetAlignGraphToGrid(KtpGraphHandle handle, int32_t on, int32_t redraw) {
    return with_graph(handle, [&](Graph& g) {
        // While automatic location is on, the alignment stays 1 whatever the caller passes.
        g.align_to_grid = g.auto_location ? 1 : on;
        // Passes 0 for redraw because the whole client area is invalidated below when asked.
        set_margins(g, -1, -1, -1, -1, 0);
        if (redraw) invalidate_client(g);
    });
}

int32_t KtpSetGraphSlots(KtpGraphHandle handle, int32_t count, int32_t redraw) {
    return with_graph(handle, [&](Graph& g) {
        // A count out of range is ignored entirely, without a redraw; the export still answers 0.
        if (count < 1 || count > kSlotMax) return;
        if (count < g.slot_count) {
            // Sets in slots that disappear move to the last one left: going from 4 slots to 2, a
            // set in slot 3 goes to slot 1 and one in slot 0 stays.
            for (auto& set : g.sets) set->slot = std::min(set->slot, count - 1);
        }
        // Slots that come into use start from defaults, so nothing is left over from an earlier,
        // larger count. Going from 2 to 4 resets slots 2 and 3; when shrinking, the loop does not
        // run.
        for (int32_t i = g.slot_count; i < count; ++i) g.slots[static_cast<size_t>(i)] = SlotView{};
        g.slot_count = count;
        // Must follow the new slot count and the moved sets, so that the scales are worked out for
        // the slots now in use.
        recompute_scales(g);
        if (redraw) invalidate_client_when_visible(g);
    });
}

int32_t KtpSetGraphSlotSpace(KtpGraphHandle handle, int32_t pixels, int32_t redraw) {
    return with_graph(handle, [&](Graph& g) {
        g.slot_space = pixels;
        if (redraw) invalidate_client_when_visible(g);
    });
}

int32_t KtpSetSlotViewYMin(KtpGraphHandle handle, int32_t slot, double value, int32_t redraw) {
    return set_slot_view(handle, slot, redraw, &SlotView::y_min, value);
}

int32_t KtpSetSlotViewYMax(KtpGraphHandle handle, int32_t slot, double value, int32_t redraw) {
    return set_slot_view(handle, slot, redraw, &SlotView::y_max, value);
}

int32_t KtpSetSlotYTickEach(KtpGraphHandle handle, int32_t slot, double step, int32_t redraw) {
    return set_slot_view(handle, slot, redraw, &SlotView::y_tick_step, step);
}

// For a slot out of range the rectangle is left untouched. The answer is 0 either way, so a caller
// can preset the rectangle to tell the cases apart.
int32_t KtpGetSlotRect(KtpGraphHandle handle, int32_t slot, plat::Rect* rect) {
    return with_graph(handle, [&](Graph& g) {
        if (rect && slot >= 0 && slot < g.slot_count) *rect = slot_rect(g, slot);
    });
}

int32_t KtpGetGraphDisplayRect(KtpGraphHandle handle, plat::Rect* rect) {
    return with_graph(handle, [&](Graph& g) {
        if (rect) *rect = g.graph_rect;
    });
}

// Gives the client area, not the outer window with its borders.
int32_t KtpGetWindowRect(KtpGraphHandle handle, plat::Rect* rect) {
    return with_graph(handle, [&](Graph& g) {
        if (rect) plat::get_client_rect(g.window, rect);
    });
}

int32_t KtpSetMainTitleVisible(KtpGraphHandle handle, int32_t on, int32_t redraw) {
    return change_title(handle, TitleKind::main, redraw, [&](Graph&, Title& t) { t.visible = on; });
}

int32_t KtpSetMainTitle(KtpGraphHandle handle, const char* text, int32_t redraw) {
    return change_title(handle, TitleKind::main, redraw,
                        [&](Graph&, Title& t) { t.text = cut_text(text, kMainTitleChars); });
}

int32_t KtpSetMainTitleFont(KtpGraphHandle handle, plat::Hfont font, int32_t redraw) {
    return change_title(handle, TitleKind::main, redraw, [&](Graph&, Title& t) { t.font = copy_font(font); });
}

int32_t KtpSetXTitleVisible(KtpGraphHandle handle, int32_t on, int32_t redraw) {
    return change_title(handle, TitleKind::x, redraw, [&](Graph&, Title& t) { t.visible = on; });
}

int32_t KtpSetXTitle(KtpGraphHandle handle, const char* text, int32_t redraw) {
    return change_title(handle, TitleKind::x, redraw,
                        [&](Graph&, Title& t) { t.text = cut_text(text, kAxisTitleChars); });
}

// Written out rather than passed to change_title, because the scroller has to be placed between
// the layout and the redraw.
int32_t KtpSetXTitleFont(KtpGraphHandle handle, plat::Hfont font, int32_t redraw) {
    return with_graph(handle, [&](Graph& g) {
        g.x_title.font = copy_font(font);
        relayout(g, redraw);
        place_scroller(g);  // the scroller may stand under the X title
        if (redraw) invalidate_band_when_visible(g, x_title_rect(g));
    });
}

int32_t KtpSetYTitleVisible(KtpGraphHandle handle, int32_t on, int32_t redraw) {
    return change_title(handle, TitleKind::y, redraw, [&](Graph&, Title& t) { t.visible = on; });
}

int32_t KtpSetYTitle(KtpGraphHandle handle, const char* text, int32_t redraw) {
    return change_title(handle, TitleKind::y, redraw, [&](Graph& g, Title& t) {
        t.text = cut_text(text, kAxisTitleChars);
        // Rebuilt inside the change, so the bitmap already matches the new text when the layout
        // runs.
        rebuild_y_title_bitmap(g);
    });
}

int32_t KtpSetYTitleFont(KtpGraphHandle handle, plat::Hfont font, int32_t redraw) {
    return change_title(handle, TitleKind::y, redraw, [&](Graph& g, Title& t) {
        t.font = copy_font(font);
        // As for the text, the bitmap has to follow the new font before the layout.
        rebuild_y_title_bitmap(g);
    });
}

}  // extern "C"
