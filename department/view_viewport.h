#pragma once
// A department view's place in the main view. The view keeps the size its layout needs; when
// the place is smaller, it gains scroll bars and the view moves under it, so that every box
// can be reached. The view's own coordinates never change: its drawing, its hit tests and the
// pop-ups it places from them follow the scrolling by themselves.
#include <cstdint>

#include "plat/msgmap.h"
#include "plat/types.h"
#include "plat/window.h"

class CViewViewport : public plat::Wnd {
public:
    static constexpr int32_t kLineStep = 16;
    // The band a window's scroll bar takes.
    static constexpr int32_t kBarBand = 16;

    // Hidden, without scroll bars, as a child of `parent`. False when the window cannot be made.
    bool Create(plat::Hwnd parent);
    // The view it holds (a child created in it) and the size that view's layout needs.
    void Hold(plat::Hwnd view) { m_view = view; }
    // Placed in the parent; the view is fitted again.
    void Place(const plat::Rect& place, plat::Size layout);
    // Scroll bars where the layout is larger than the room, the view at least as large as the
    // room and moved by the scroll offset.
    void Fit(plat::Size layout);
    // How far the view is scrolled: the view's point shown at the viewport's top left.
    plat::Point Offset() const { return m_offset; }

protected:
    plat::LResult OnHScroll(plat::WParam wparam, plat::LParam lparam);
    plat::LResult OnVScroll(plat::WParam wparam, plat::LParam lparam);
    plat::LResult OnMouseWheel(plat::WParam wparam, plat::LParam lparam);
    MSGMAP_DECLARE()

private:
    // The offset along one bar a scroll message's code and thumb position ask for, unclamped.
    int32_t Scrolled(int bar, plat::WParam wparam, int32_t offset) const;
    // The room along one bar, and the furthest the offset goes along it.
    int32_t Page(int bar) const;
    int32_t Most(int bar) const;
    // Moves the offset along one bar as near to `wanted` as the layout allows, the thumb and
    // the view with it.
    void ScrollTo(int bar, int32_t wanted);
    void MoveView();

    plat::Hwnd m_view = 0;
    plat::Size m_layout{};
    plat::Point m_offset{};
    // The layout and the outer size last fitted.
    bool m_fitted = false;
    plat::Size m_fitted_outer{};
};
