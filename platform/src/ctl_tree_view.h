#pragma once
// The tree view, drawn by the layer: items with an image each, buttons and dotted lines, the
// children of expanded items shown below them. A selection made by a call notifies like the
// user's (TVN_SELCHANGING, TVN_SELCHANGED), also when it selects none. An item remembers it was
// expanded once (TVIS_EXPANDEDONCE): after that, TVM_EXPAND notifies nothing, while the user's
// expanding and collapsing always do.
#include <vector>
#include "ctl_row_list.h"
#include "ctl_tree_model.h"

namespace plat::detail {

class TreeViewControl : public RowListControl {
public:
    TreeViewControl(Hwnd hwnd, QWidget* widget);
    LResult proc(Uint message, WParam wparam, LParam lparam) override;

protected:
    void paint(Hdc hdc) override;  // ctl_tree_view_paint.cpp
    void font_changed(bool redraw) override;
    int32_t row_count() const override { return static_cast<int32_t>(m_rows.size()); }

private:
    // Where an item's parts lie on its row.
    struct RowParts {
        int32_t top = 0;
        int32_t button_x = -1;  // centre of the button, -1 without one
        int32_t image_x = 0;
        int32_t text_left = 0;
        int32_t text_right = 0;
    };

    // --- geometry
    int32_t row_of(Htreeitem item) const;  // -1 when not shown
    RowParts parts(Htreeitem item, int32_t row) const;
    int32_t image_width() const;
    Htreeitem hit_test(TvHitTestInfo* info) const;

    // --- model
    LResult insert(const TvInsertStruct* insert);
    bool remove(Htreeitem item);
    bool get_item(TvItem* item) const;
    bool set_item(const TvItem* item);
    // The user's (by_user) or the program's expanding; answers whether the item is valid.
    bool expand(Htreeitem item, uint32_t code, bool by_user);
    bool select(Htreeitem item, uint32_t cause);
    Htreeitem next_item(Htreeitem item, uint32_t code) const;
    void fill_item(Htreeitem item, TvItem* out) const;

    // --- view
    void update_row_height();
    // The items shown changed.
    void rows_changed();
    void ensure_visible(Htreeitem item);
    LResult mouse(Uint message, LParam lparam);
    LResult key_down(uint32_t vk, LParam lparam);

    // --- painting (ctl_tree_view_paint.cpp)
    void paint_lines(Hdc hdc, Htreeitem item, const RowParts& at) const;
    void paint_button(Hdc hdc, Htreeitem item, const RowParts& at) const;

    TreeModel m_model;
    std::vector<Htreeitem> m_rows;  // shown items, top to bottom
    Htreeitem m_selected = 0;
    Himagelist m_images = 0;
    Himagelist m_state_images = 0;
    int32_t m_indent = 19;
};

}  // namespace plat::detail
