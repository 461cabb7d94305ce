#pragma once
// What a department view needs of the main view that holds it: the window it lives in, the
// menu bar and menu-text tables its menus go to, the department that is current, the switch
// between departments and the Red Warnings window. The main view implements it; tests use
// stand-ins.
#include <cstdint>

#include "plat/types.h"
#include "department/department_menus.h"

class CDepartmentView;

class DepartmentHost {
public:
    virtual plat::Hwnd view_window() const = 0;
    // The frame's current menu bar; its popups 1, 2 and 3 are Information, Actions, Policies.
    virtual plat::Hmenu menu_bar() const = 0;
    virtual MenuTextTables& menu_tables() = 0;
    virtual CDepartmentView* current_department() const = 0;
    // Command ids 32777 (Marketing) to 32781.
    virtual void SwitchDepartment(int32_t command_id) = 0;
    virtual void ShowRedWarnings() = 0;

protected:
    ~DepartmentHost() = default;
};
