#pragma once
// A small strip of equal-width text tabs drawn as trapezoids, laid out from the strip's
// right edge: the selected tab in the strip's colour, the others white. A click on a tab
// selects it and then sends the parent MSG_TAB_CHOSEN (the tab, the strip's id).
#include <cstdint>
#include <string_view>

#include "plat/window.h"

constexpr plat::Uint MSG_TAB_CHOSEN = 1206;

class CTabStrip : public plat::Wnd {
public:
    static constexpr int32_t MAX_TABS = 5;
    static constexpr size_t TAB_NAME_MAX = 40;

    // Creates the window at once, a visible child of the parent with the given id.
    CTabStrip(plat::Hwnd parent, const plat::Rect& rect, int32_t id, plat::Colorref selected_color);

    // A sixth tab is ignored; a name is kept to 40 characters.
    void AddTab(std::string_view name);
    void SelectTab(int32_t index);
    void GetTabRect(int32_t index, plat::Rect& rect) const;

    int32_t tab_count() const { return m_tab_count; }
    int32_t selected_tab() const { return m_sel_tab; }
    const char* tab_name(int32_t index) const { return m_tab_names[index]; }
    int32_t id() const { return m_id; }

protected:
    void OnPaint();
    plat::LResult OnLButtonDown(plat::WParam wparam, plat::LParam lparam);
    void OnMouseMove();

    MSGMAP_DECLARE()

private:
    void draw_tab(plat::Hdc dc, int32_t index, const plat::Rect& client);

    plat::Hwnd m_parent_hwnd = 0;
    plat::Colorref m_sel_color = 0;
    int32_t m_id = 0;
    char m_tab_names[MAX_TABS][TAB_NAME_MAX + 1] = {};
    int32_t m_tab_count = 0;
    int32_t m_sel_tab = 0;
    plat::Colorref m_other_color = plat::rgb(255, 255, 255);
};
