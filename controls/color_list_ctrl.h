#pragma once
// A report-style list view that draws its own rows: the selection spans the whole row, the
// texts of every column are shortened with "..." where they do not fit, columns may carry
// tab stops, and the colours follow those set on the control. Clicks reach the parent as one
// private message.
#include <cstdint>
#include <string>
#include <string_view>

#include "plat/controls.h"

// To the parent: wParam COLOR_LIST_CLICK, COLOR_LIST_DOUBLE_CLICK or COLOR_LIST_RIGHT_CLICK.
constexpr plat::Uint MSG_COLOR_LIST_CLICK = 0x6D1;
enum : plat::WParam { COLOR_LIST_CLICK = 1, COLOR_LIST_DOUBLE_CLICK = 2, COLOR_LIST_RIGHT_CLICK = 3 };

// The text as it fits the width with the margin: whole, or cut at its end with "..."; only
// "..." when not even that and the margin fit.
std::string make_short_string(plat::Hdc dc, std::string_view text, int32_t width, int32_t margin);

class CColorListCtrl : public plat::ListView {
public:
    static constexpr int32_t MAX_TAB_COLUMNS = 10;
    static constexpr int32_t MAX_TAB_STOPS = 10;

    CColorListCtrl();

    // A report view that shows its selection always, with owner-drawn rows and a sunken
    // edge, in full-row mode; `style` adds to those.
    bool Create(uint32_t style, const plat::Rect& rect, plat::Hwnd parent, uint32_t id);
    // Answers whether the owner-drawn style changed.
    bool SetFullRowSel(bool on);
    // Beyond ten columns or ten stops a column the call is ignored.
    void AddTabStop(int32_t column, int32_t x);

    bool full_row() const { return m_full_row != 0; }
    int32_t m_fill_client = 0;
    int32_t m_blank = 0;

protected:
    plat::LResult OnCreate(plat::WParam wparam, plat::LParam lparam);
    void OnPaint();
    plat::LResult OnEraseBkgnd(plat::WParam, plat::LParam) { return 1; }
    plat::LResult OnSetFocus(plat::WParam wparam, plat::LParam lparam);
    plat::LResult OnKillFocus(plat::WParam wparam, plat::LParam lparam);
    plat::LResult OnSize(plat::WParam wparam, plat::LParam lparam);
    plat::LResult OnSetTextColor(plat::WParam wparam, plat::LParam lparam);
    plat::LResult OnSetTextBkColor(plat::WParam wparam, plat::LParam lparam);
    plat::LResult OnSetBkColor(plat::WParam wparam, plat::LParam lparam);
    plat::LResult OnSetImageList(plat::WParam wparam, plat::LParam lparam);
    plat::LResult OnDrawItem(plat::WParam wparam, plat::LParam lparam);
    void OnClick(plat::NmHdr* header, plat::LResult* result);
    void OnDoubleClick(plat::NmHdr* header, plat::LResult* result);
    void OnRightClick(plat::NmHdr* header, plat::LResult* result);

    MSGMAP_DECLARE()

private:
    void DrawItem(const plat::DrawItemStruct& item);
    void draw_cell(plat::Hdc dc, int32_t column, std::string_view text, const plat::Rect& cell, int32_t inset,
                   int32_t margin, uint32_t align);
    void tell_parent(plat::WParam what);
    // In full-row mode with the selection shown only with the focus, the focused and
    // selected rows change their look with the focus.
    void repaint_marked_rows();
    // The height rows take up from the top of the client area.
    int32_t rows_bottom() const;

    int32_t m_full_row = 0;
    struct TabStops {
        int32_t stops[MAX_TAB_STOPS] = {};
        int32_t count = 0;
    };
    TabStops m_tabs[MAX_TAB_COLUMNS];
    int32_t m_client_width = 0;
    int32_t m_client_height = 0;
    int32_t m_icon_width = 0;
    plat::Colorref m_text_color;
    plat::Colorref m_text_back;
    plat::Colorref m_back_color;
};
