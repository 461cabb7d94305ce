/*
 * Shows a larger child view through a smaller window by moving the child under it. Fit decides
 * which scroll bars are needed, limits the offset and sets up the thumbs, while scroll and wheel
 * messages work out a wanted offset and pass it to ScrollTo. Both ways end in MoveView, which
 * places the child at the negated offset. The view should be handed over with Hold before the
 * first fit.
 */
#include "department/view_viewport.h"

#include <algorithm>

#include "plat/controls.h"

namespace {

constexpr const char* kViewportClass = "VoskDepartmentViewport";
// One notch of the wheel (a delta of 120) moves this many lines.
constexpr int32_t kWheelLines = 3;
constexpr int32_t kWheelNotch = 120;

}  // namespace

MSGMAP_BEGIN(CViewViewport, plat::Wnd)
    MSG_ENTRY(plat::WM_HSCROLL, OnHScroll)
    MSG_ENTRY(plat::WM_VSCROLL, OnVScroll)
    MSG_ENTRY(plat::WM_MOUSEWHEEL, OnMouseWheel)
MSGMAP_END()

bool CViewViewport::Create(plat::Hwnd parent) {
    plat::WndClass wc;
    wc.class_name = kViewportClass;
    plat::register_class(wc);
    if (!plat::create_window(0, kViewportClass, "", plat::WS_CHILD | plat::WS_HSCROLL | plat::WS_VSCROLL, 0, 0, 0,
                             0, parent, 0, this)) {
        return false;
    }
    // The window is made with both bar styles; the bars stay hidden until Fit finds the layout too
    // large.
    plat::show_scroll_bar(hwnd(), plat::SB_BOTH, false);
    return true;
}

void CViewViewport::Place(const plat::Rect& place, plat::Size layout) {
    // Moved before fitting, because Fit measures the window's outer size.
    plat::move_window(hwnd(), place.left, place.top, place.width(), place.height());
    Fit(layout);
}

void CViewViewport::Fit(plat::Size layout) {
    if (!hwnd()) return;
    const plat::Rect outer = plat::window_rect(hwnd());
    // Views ask again whenever their boxes may have grown: most times nothing has.
    const plat::Size outer_size{outer.width(), outer.height()};
    // A view held after a fit with the same sizes would not be moved, as this returns before
    // MoveView. The flag makes the first fit run whatever the sizes are.
    if (m_fitted && layout == m_layout && outer_size == m_fitted_outer) return;
    m_fitted = true;
    m_fitted_outer = outer_size;
    m_layout = layout;
    // A bar's band narrows the room across the other way, which may call for the other bar.
    bool across = false, down = false;
    // A layout of 300 by 200 in an outer size of 310 by 190 first needs only the vertical bar;
    // that leaves 294 across, so the second pass adds the horizontal one. Bars are only ever added
    // from pass to pass, so three passes settle it.
    for (int pass = 0; pass < 3; ++pass) {
        across = layout.cx > outer.width() - (down ? kBarBand : 0);
        down = layout.cy > outer.height() - (across ? kBarBand : 0);
    }
    plat::show_scroll_bar(hwnd(), plat::SB_HORZ, across);
    plat::show_scroll_bar(hwnd(), plat::SB_VERT, down);
    // Measured after the bars are switched, since a visible bar takes its band from the client
    // area.
    const plat::Rect room = plat::client_rect(hwnd());
    // After a resize the old offset may lie past the new end, so it is pulled back; without a bar
    // it returns to 0.
    m_offset.x = across ? std::clamp(m_offset.x, 0, layout.cx - room.width()) : 0;
    m_offset.y = down ? std::clamp(m_offset.y, 0, layout.cy - room.height()) : 0;
    const struct {
        int bar;
        bool shown;
        int32_t extent, page, pos;
    } bars[] = {{plat::SB_HORZ, across, layout.cx, room.width(), m_offset.x},
                {plat::SB_VERT, down, layout.cy, room.height(), m_offset.y}};
    for (const auto& b : bars) {
        if (!b.shown) continue;
        plat::ScrollInfo info;
        info.mask = plat::SIF_RANGE | plat::SIF_PAGE | plat::SIF_POS;
        // A scroll bar's thumb stops at max - page + 1, so this makes its furthest position equal
        // Most. With an extent of 500 and a page of 200, max is 499 and the thumb ends at 300.
        info.max = b.extent - 1;
        info.page = static_cast<uint32_t>(std::max(1, b.page));
        info.pos = b.pos;
        plat::set_scroll_info(hwnd(), b.bar, info);
    }
    MoveView();
}

void CViewViewport::MoveView() {
    if (!m_view) return;
    const plat::Rect room = plat::client_rect(hwnd());
    // The view fills the room when its layout is smaller, so no bare strip shows beside it.
    plat::move_window(m_view, -m_offset.x, -m_offset.y, std::max(room.width(), m_layout.cx),
                      std::max(room.height(), m_layout.cy));
}

// The result may lie outside the range, such as -6 for a line up from 10; ScrollTo brings it back
// to 0. Codes not listed leave the offset alone.
int32_t CViewViewport::Scrolled(int bar, plat::WParam wparam, int32_t offset) const {
    const int32_t page = Page(bar);
    switch (plat::loword(wparam)) {
    case plat::SB_LINEUP: return offset - kLineStep;
    case plat::SB_LINEDOWN: return offset + kLineStep;
    case plat::SB_PAGEUP: return offset - page;
    case plat::SB_PAGEDOWN: return offset + page;
    case plat::SB_THUMBPOSITION:
    case plat::SB_THUMBTRACK: return plat::hiword(wparam);
    case plat::SB_TOP: return 0;
    case plat::SB_BOTTOM: return Most(bar);
    default: return offset;
    }
}

int32_t CViewViewport::Page(int bar) const {
    const plat::Rect room = plat::client_rect(hwnd());
    return bar == plat::SB_HORZ ? room.width() : room.height();
}

int32_t CViewViewport::Most(int bar) const {
    // Zero when the layout fits, which keeps ScrollTo's range valid.
    return std::max(0, (bar == plat::SB_HORZ ? m_layout.cx : m_layout.cy) - Page(bar));
}

plat::LResult CViewViewport::OnHScroll(plat::WParam wparam, plat::LParam) {
    ScrollTo(plat::SB_HORZ, Scrolled(plat::SB_HORZ, wparam, m_offset.x));
    return 0;
}

plat::LResult CViewViewport::OnVScroll(plat::WParam wparam, plat::LParam) {
    ScrollTo(plat::SB_VERT, Scrolled(plat::SB_VERT, wparam, m_offset.y));
    return 0;
}

plat::LResult CViewViewport::OnMouseWheel(plat::WParam wparam, plat::LParam) {
    // Shift turns the wheel sideways; turned away from the trainee it shows what lies further on.
    const int bar = (plat::loword(wparam) & plat::MK_SHIFT) ? plat::SB_HORZ : plat::SB_VERT;
    // The high word comes unsigned, and the cast gives back the sign of a backward turn.
    const int32_t delta = static_cast<int16_t>(plat::hiword(wparam));
    const int32_t offset = bar == plat::SB_HORZ ? m_offset.x : m_offset.y;
    // A full notch moves 120 * 3 * 16 / 120 = 48 pixels. Multiplying before dividing keeps the
    // part notches of fine wheels: a delta of 30 still moves 12.
    ScrollTo(bar, offset - delta * kWheelLines * kLineStep / kWheelNotch);
    return 0;
}

void CViewViewport::ScrollTo(int bar, int32_t wanted) {
    int32_t& offset = bar == plat::SB_HORZ ? m_offset.x : m_offset.y;
    const int32_t scrolled = std::clamp(wanted, 0, Most(bar));
    // At either end, further scrolling changes nothing, so the thumb and the view are not moved
    // again.
    if (scrolled == offset) return;
    offset = scrolled;
    plat::set_scroll_pos(hwnd(), bar, scrolled);
    MoveView();
}
