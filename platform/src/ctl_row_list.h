#pragma once
// A control of rows (list box, list view, tree view): rows of one height from the first shown,
// below an optional header, scrolled by whole rows with the window's vertical bar, by the
// mouse wheel and by keeping a chosen row in view.
#include <string>
#include "ctl_drawn_control.h"

namespace plat::detail {

class RowListControl : public DrawnControl {
public:
    RowListControl(Hwnd hwnd, QWidget* widget) : DrawnControl(hwnd, widget) {}
    // WM_SIZE, WM_VSCROLL, WM_MOUSEWHEEL, the focus and the dialog code of a list.
    LResult proc(Uint message, WParam wparam, LParam lparam) override;

protected:
    virtual int32_t row_count() const = 0;
    // Where the first row starts (below a header).
    virtual int32_t rows_top() const { return 0; }
    // Whether the control shows its bar, and keeps it (disabled) while every row fits.
    virtual bool has_bar() const { return true; }
    virtual bool keeps_bar() const { return false; }

    int32_t top() const { return m_top; }
    int32_t row_height() const { return m_row_height; }
    void set_row_height(int32_t height) { m_row_height = height > 0 ? height : 1; }
    int32_t per_page() const;
    int32_t row_y(int32_t row) const { return rows_top() + (row - m_top) * m_row_height; }
    // The row under a y of the client area (perhaps beyond the last), -1 above the rows.
    int32_t row_at_y(int32_t y) const;

    // The rows or the size changed: the first row stays in range, the bar follows, all repaints.
    void layout_changed();
    void scroll_to(int32_t top);
    void show_row(int32_t row);
    // After the focus came or went (and the list was repainted): by default NM_SETFOCUS or
    // NM_KILLFOCUS to the parent.
    virtual void notify_focus(bool gained);

private:
    int32_t m_top = 0;
    int32_t m_row_height = 13;
};

// Where a navigation key moves from row `from` (-1 for other keys).
int32_t row_after_key(uint32_t vk, int32_t from, int32_t last, int32_t per_page);

// Width of a text in a font, on the screen.
int32_t font_text_width(Hfont font, const std::string& text);

}  // namespace plat::detail
