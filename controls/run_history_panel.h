#pragma once
// A 110-pixel wide light grey side panel with the labels "Run History:", "Monthly:" and
// "Daily:", a drop-down list and a column of check boxes added at run time. Its controls'
// clicks and the list's selection changes are passed on to the parent.
#include <cstdint>
#include <string_view>

#include "plat/window.h"

class CRunHistoryPanel : public plat::Wnd {
public:
    static constexpr int32_t WIDTH = 110;
    static constexpr uint32_t ID_PANEL = 200;
    static constexpr uint32_t ID_TITLE = 12;
    static constexpr uint32_t ID_LIST = 13;
    // The "Monthly:" and "Daily:" labels share their id.
    static constexpr uint32_t ID_PERIOD = 14;

    ~CRunHistoryPanel() override;

    bool Create(plat::Hwnd parent);
    // At the parent's left edge, its whole height.
    void Place();
    // An automatic check box `space_before` below the previous one (the first at y 60).
    plat::Hwnd AddCheckBox(uint32_t id, std::string_view text, int32_t space_before);

    plat::Hwnd title_label() const { return m_title; }
    plat::Hwnd monthly_label() const { return m_monthly; }
    plat::Hwnd daily_label() const { return m_daily; }
    plat::Hwnd list() const { return m_list; }
    int32_t next_y() const { return m_next_y; }

protected:
    plat::LResult OnSize(plat::WParam wparam, plat::LParam lparam);
    void OnPaint();
    bool on_command(plat::WParam wparam, plat::LParam lparam) override;

    MSGMAP_DECLARE()

private:
    plat::Hfont m_font = 0;
    int32_t m_next_y = 60;
    plat::Hwnd m_title = 0;
    plat::Hwnd m_monthly = 0;
    plat::Hwnd m_daily = 0;
    plat::Hwnd m_list = 0;
    plat::Hfont m_list_font = 0;
};
