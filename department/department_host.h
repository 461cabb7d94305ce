#pragma once
// What a department view needs of the main view that holds it: the window it lives in, the
// menu bar and menu-text tables its menus go to, the department that is current, the switch
// between departments and the Red Warnings window. The main view implements it; tests use
// stand-ins.
#include <cstdint>
#include <string>

#include "plat/types.h"
#include "department/department_menus.h"
#include "department/view_lists.h"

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
    // Not 0: the Red Warnings window is made when missing and shown; 0: it goes.
    virtual void ShowRedWarnings(int32_t show) {
        if (show) ShowRedWarnings();
    }
    // Each department view's Warning button, Marketing, Production, Purchasing, Finance.
    virtual void ShowWarningButtons(int32_t show_command) { (void)show_command; }
    // The Red Warnings window's lines; nothing while there is no window.
    virtual void ClearRedWarnings() {}
    virtual void AddRedWarningLine(const std::string& text) { (void)text; }
    // The session's warning list; null without a session.
    virtual RedListItemList* red_list() const { return nullptr; }
    // Whether a tutorial or guided run plays beside the program.
    virtual bool companion_running() const { return false; }
    // A session end or start waits for the loops to unwind: a launcher opens no dialog then.
    virtual bool session_change_pending() const { return false; }
    // Raised at every session end; compared around a modal run.
    virtual uint32_t session_number() const { return 0; }

protected:
    ~DepartmentHost() = default;
};
