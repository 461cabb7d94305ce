#pragma once
// A main view stand-in for department view tests: a plain visible parent window with the
// program's menu bar and its own menu-text tables, logging the switches it is asked for.
// Programs that use it carry the program's resources (menu 3).
#include <string>
#include <vector>

#include "plat/gdi.h"
#include "plat/menu.h"
#include "plat/window.h"
#include "department/department_host.h"

class DepartmentHostStandIn final : public DepartmentHost {
public:
    DepartmentHostStandIn(int32_t width = 800, int32_t height = 600) {
        plat::WndClass wc;
        wc.class_name = "DepartmentHostStandIn";
        wc.background = plat::get_stock_object(plat::WHITE_BRUSH);
        plat::register_class(wc);
        m_window = plat::create_window(0, "DepartmentHostStandIn", "host", plat::WS_OVERLAPPEDWINDOW | plat::WS_VISIBLE,
                                       0, 0, width, height, 0, 0, nullptr);
        m_bar = plat::load_menu(3);
        plat::set_menu(m_window, m_bar);
    }
    ~DepartmentHostStandIn() { plat::destroy_window(m_window); }
    DepartmentHostStandIn(const DepartmentHostStandIn&) = delete;
    DepartmentHostStandIn& operator=(const DepartmentHostStandIn&) = delete;

    plat::Hwnd view_window() const override { return m_window; }
    plat::Hmenu menu_bar() const override { return m_bar; }
    MenuTextTables& menu_tables() override { return m_tables; }
    CDepartmentView* current_department() const override { return current; }
    void SwitchDepartment(int32_t id) override { log.push_back("Switch " + std::to_string(id)); }
    void ShowRedWarnings() override { log.push_back("RedWarnings"); }
    bool session_change_pending() const override { return change_pending; }
    uint32_t session_number() const override { return number; }

    CDepartmentView* current = nullptr;
    std::vector<std::string> log;
    bool change_pending = false;
    uint32_t number = 0;

private:
    plat::Hwnd m_window = 0;
    plat::Hmenu m_bar = 0;
    MenuTextTables m_tables;
};
