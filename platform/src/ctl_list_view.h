#pragma once
// The list view, drawn by the layer in report view: a 17-pixel header of columns over rows of
// items, each with sub-item texts, an image and a state. Rows may be drawn by the owner
// (LVS_OWNERDRAWFIXED, WM_DRAWITEM). LVN_ITEMCHANGED follows every change of an item's state;
// clicks, double clicks and right clicks notify NM_CLICK, NM_DBLCLK and NM_RCLICK.
#include <string>
#include <vector>
#include "ctl_row_list.h"

namespace plat::detail {

struct ListViewColumn {
    int32_t fmt = LVCFMT_LEFT;
    int32_t cx = 0;
    std::string text;
    int32_t sub_item = 0;
};

struct ListViewItem {
    std::vector<std::string> texts;  // by sub-item
    int32_t image = 0;
    uint32_t state = 0;
    LParam lparam = 0;

    const std::string& text(int32_t sub_item) const;
};

class ListViewControl : public RowListControl {
public:
    static constexpr int32_t kHeaderHeight = 17;

    ListViewControl(Hwnd hwnd, QWidget* widget);
    LResult proc(Uint message, WParam wparam, LParam lparam) override;

protected:
    void paint(Hdc hdc) override;  // ctl_list_view_paint.cpp
    void font_changed(bool redraw) override;
    int32_t row_count() const override { return static_cast<int32_t>(m_items.size()); }
    int32_t rows_top() const override { return header_height(); }

private:
    // --- geometry
    int32_t header_height() const { return (style() & LVS_NOCOLUMNHEADER) ? 0 : kHeaderHeight; }
    int32_t total_width() const;
    int32_t column_left(int32_t column) const;
    int32_t image_width(int32_t which) const;
    // LVIR_* part of an item; false for an item out of range.
    bool item_rect(int32_t item, int32_t part, Rect* out) const;
    bool sub_item_rect(int32_t item, int32_t sub_item, int32_t part, Rect* out) const;
    int32_t hit_test(LvHitTestInfo* info) const;
    int32_t column_at(int32_t x) const;

    // --- model
    bool valid(int32_t item) const { return item >= 0 && item < static_cast<int32_t>(m_items.size()); }
    LResult insert_column(int32_t index, const LvColumn* column);
    LResult get_column(int32_t index, LvColumn* column) const;
    bool set_column(int32_t index, const LvColumn* column);
    LResult insert_item(const LvItem* item);
    bool delete_item(int32_t item);
    bool delete_all();
    bool get_item(LvItem* item) const;
    bool set_item(const LvItem* item);
    LResult get_item_text(int32_t item, LvItem* out) const;
    // Changes the state bits under `mask` of one item (-1: all), with LVN_ITEMCHANGING before
    // and LVN_ITEMCHANGED after each change; a single-selection list deselects the others.
    bool set_state(int32_t item, uint32_t state, uint32_t mask);
    bool change_state(int32_t item, uint32_t state, uint32_t mask);
    int32_t next_item(int32_t start, uint32_t flags) const;
    int32_t selected_count() const;
    LResult set_column_width(int32_t column, int32_t cx);

    // --- view
    void update_row_height();
    void measure_rows();
    // The user's choice of an item (or none): it becomes the focused and only selected one.
    void choose(int32_t item);
    void send_click(uint32_t code, int32_t item, int32_t sub_item, Point at);
    LResult mouse(Uint message, LParam lparam);
    LResult key_down(uint32_t vk, LParam lparam);

    // --- painting (ctl_list_view_paint.cpp)
    void paint_header(Hdc hdc) const;
    void paint_row(Hdc hdc, int32_t item, bool focused);
    void paint_owner_row(Hdc hdc, int32_t item, bool focused);

    std::vector<ListViewColumn> m_columns;
    std::vector<ListViewItem> m_items;
    Himagelist m_images[3] = {0, 0, 0};  // LVSIL_NORMAL, LVSIL_SMALL, LVSIL_STATE
    Colorref m_text_color;
    Colorref m_text_back;
    Colorref m_back;
    uint32_t m_ex_style = 0;
    bool m_measured = false;
};

}  // namespace plat::detail
