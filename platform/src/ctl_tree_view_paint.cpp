// Painting the tree view: dotted lines joining each item to its parent and siblings, a box
// with + or - on items that have children, the image and the text (highlighted when
// selected).
#include "ctl_tree_view.h"
#include "plat/gdi.h"
#include "plat/input.h"

namespace plat::detail {
namespace {

constexpr int32_t kButtonHalf = 4;  // the button is 9 pixels square

// Every other pixel of a line, as the old dotted lines were.
void dotted(Hdc hdc, int32_t x0, int32_t y0, int32_t x1, int32_t y1, Colorref colour) {
    for (int32_t y = y0; y <= y1; ++y) {
        for (int32_t x = x0; x <= x1; ++x) {
            if (((x + y) & 1) == 0) set_pixel(hdc, x, y, colour);
        }
    }
}

}  // namespace

void TreeViewControl::paint(Hdc hdc) {
    const Rect all = client();
    fill_rect(hdc, all, get_sys_color_brush(COLOR_WINDOW));
    const bool focused = get_focus() == hwnd();
    set_bk_mode(hdc, TRANSPARENT);
    for (int32_t row = top(); row < static_cast<int32_t>(m_rows.size()); ++row) {
        const Htreeitem item = m_rows[static_cast<size_t>(row)];
        const RowParts at = parts(item, row);
        if (at.top >= all.bottom) break;
        const TreeNode* node = m_model.find(item);
        if (style() & TVS_HASLINES) paint_lines(hdc, item, at);
        if ((style() & TVS_HASBUTTONS) && at.button_x >= 0 && m_model.has_children(item)) paint_button(hdc, item, at);
        const bool selected = item == m_selected;
        int32_t cy = 0;
        if (image_list_get_icon_size(m_images, nullptr, &cy)) {
            image_list_draw(m_images, selected ? node->selected_image : node->image, hdc, at.image_x,
                            at.top + (row_height() - cy) / 2, ILD_TRANSPARENT);
        }
        const Rect text{at.text_left, at.top, at.text_right, at.top + row_height()};
        const bool shown_selected = selected && (focused || (style() & TVS_SHOWSELALWAYS));
        if (shown_selected) fill_rect(hdc, text, get_sys_color_brush(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
        set_text_color(hdc, get_sys_color(shown_selected && focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        Rect inner{text.left + 2, text.top, text.right, text.bottom};
        draw_text(hdc, node->text.c_str(), static_cast<int32_t>(node->text.size()), inner,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        if (selected && focused) draw_focus_rect(hdc, text);
    }
}

// The line from the item's parent column to its image, the line on to its next sibling, and
// the lines of its ancestors that run on past it.
void TreeViewControl::paint_lines(Hdc hdc, Htreeitem item, const RowParts& at) const {
    const Colorref colour = get_sys_color(COLOR_BTNSHADOW);
    const int32_t middle = at.top + row_height() / 2;
    const int32_t bottom = at.top + row_height() - 1;
    if (at.button_x >= 0) {
        dotted(hdc, at.button_x, middle, at.image_x - 1, middle, colour);
        const TreeNode* node = m_model.find(item);
        const bool above = m_model.sibling(item, -1) != 0 || node->parent != 0;
        if (above) dotted(hdc, at.button_x, at.top, at.button_x, middle, colour);
        if (m_model.sibling(item, 1)) dotted(hdc, at.button_x, middle, at.button_x, bottom, colour);
    }
    // Each ancestor with a later sibling has its line running through this row.
    Htreeitem ancestor = m_model.find(item)->parent;
    int32_t x = at.button_x - m_indent;
    while (ancestor && x >= 0) {
        if (m_model.sibling(ancestor, 1)) dotted(hdc, x, at.top, x, bottom, colour);
        ancestor = m_model.find(ancestor)->parent;
        x -= m_indent;
    }
}

void TreeViewControl::paint_button(Hdc hdc, Htreeitem item, const RowParts& at) const {
    const int32_t cx = at.button_x;
    const int32_t cy = at.top + row_height() / 2;
    const Rect box{cx - kButtonHalf, cy - kButtonHalf, cx + kButtonHalf + 1, cy + kButtonHalf + 1};
    fill_rect(hdc, box, get_sys_color_brush(COLOR_WINDOW));
    frame_rect(hdc, box, get_sys_color_brush(COLOR_BTNSHADOW));
    const Hbrush ink = get_sys_color_brush(COLOR_WINDOWTEXT);
    fill_rect(hdc, Rect{cx - 2, cy, cx + 3, cy + 1}, ink);
    if (!(m_model.find(item)->state & TVIS_EXPANDED)) fill_rect(hdc, Rect{cx, cy - 2, cx + 1, cy + 3}, ink);
}

}  // namespace plat::detail
