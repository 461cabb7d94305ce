#pragma once
// The base of the clock and the status panes: a child of the pane panel, 105 pixels wide unless
// its value needs more, with its title, painted as a raised pane with an embossed title over a sunken white body, the
// pane's own value drawn on top.
#include <cstdint>
#include <string>
#include <string_view>

#include "controls/tip_wnd.h"
#include "plat/types.h"

constexpr int32_t kStatusPaneWidth = 105;
constexpr plat::Colorref kPaneInk = plat::rgb(0, 0, 0);
constexpr plat::Colorref kPanePaper = plat::rgb(255, 255, 255);

class CStatusPaneWnd : public CTipWnd {
public:
    // Not visible, at (x, y) of the parent; the caption (at most 40 characters) is kept as
    // given. False when the window cannot be made.
    bool Create(plat::Hwnd parent, const char* caption, uint32_t id, int32_t x, int32_t y, int32_t height,
                int32_t width = kStatusPaneWidth);
    const std::string& Title() const { return m_title; }

protected:
    void OnPaint();
    // The pane's value over the face; the shared context is bound to the pane.
    virtual void PaintValue() = 0;
    // Without the white body the pane paints its own in PaintValue.
    virtual bool WhiteBody() const { return true; }
    // Binds the shared context to the pane; false while it has no window.
    bool Drawable();

    MSGMAP_DECLARE()

private:
    std::string m_title;
};

// A value in the body's font (font 1), black on white, on the bound pane.
void draw_pane_value(std::string_view text, int32_t x, int32_t y);
