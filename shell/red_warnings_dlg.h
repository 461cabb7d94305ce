#pragma once
// The Red Warnings window: the session's late orders, materials and work orders, one line per
// warning. It stays alive while hidden; a double-click on a line acts by the warning's kind.
#include <cstdint>
#include <optional>
#include <string>

#include "controls/modeless_dlg.h"
#include "department/view_lists.h"

enum : uint32_t {
    IDD_RED_WARNINGS = 250,
    IDC_RED_WARNINGS_LIST = 1324,
    IDC_RED_WARNINGS_CLOSE = 8,
};

// What a double-click reaches.
class RedWarningsHost {
public:
    // The session's warnings; null without a session.
    virtual const RedListItemList* warning_items() const = 0;
    // Positions in Production's work-order list; -1 when none.
    virtual int16_t work_order_position_by_name(const std::string& name) const = 0;
    virtual int16_t work_order_position_by_number(uint16_t number) const = 0;
    virtual void switch_to_purchasing() = 0;
    virtual void open_work_order_diagram(int16_t position) = 0;
    virtual void open_realistic_schedule() = 0;

protected:
    ~RedWarningsHost() = default;
};

class CRedWarningsDlg : public CModelessDlg {
public:
    CRedWarningsDlg(plat::Hwnd parent, RedWarningsHost& host);

    void AddLine(const std::string& text);
    void Clear();
    void OnDoubleClick();

    bool on_command(plat::WParam wparam, plat::LParam lparam) override;

private:
    RedWarningsHost& m_host;
};
