#pragma once
// Edit Product Parameters: every product's quoted lead time, price and stock policy figures
// in one table, edited in place. OK applies the changed lead times and prices with their
// effect on demand and stores the policy figures, or, when any cell is refused, nothing.
#include <cstdint>
#include <vector>

#include "controls/grid.h"
#include "controls/sim_dialog.h"

class MarketingModel;

enum : uint32_t { IDD_EDIT_PRODUCT_PARAMETERS = 125 };

class CEditProductParametersDlg : public CSimDialog {
public:
    static constexpr int32_t kRowHeight = 22;
    static constexpr int32_t kMaxPrice = 32000;

    CEditProductParametersDlg(MarketingModel& model, ViewLink* owner_view, plat::Hwnd parent = 0);

    bool on_init_dialog() override;
    void on_ok() override;
    CGrid& products() { return m_products; }
    // The open export lines' terms, while some line is open.
    CGrid& exports() { return m_exports; }

protected:
    plat::LResult OnCreate(plat::WParam wparam, plat::LParam lparam);
    // The message the dialog posts itself once initialised (the base's translator aid too):
    // the edit of the table's first cell starts, once.
    plat::LResult OnEditFirstCell(plat::WParam wparam, plat::LParam lparam);
    void OnPaint();
    plat::LResult OnLButtonDown(plat::WParam wparam, plat::LParam lparam);
    plat::LResult OnKeyDown(plat::WParam wparam, plat::LParam lparam);
    MSGMAP_DECLARE()

private:
    struct Row {
        int16_t family, product;
    };
    MarketingModel& m_model;
    CGrid m_products;
    std::vector<Row> m_rows;
    CGrid m_exports;
    std::vector<Row> m_export_rows;
    bool m_first_edit_started = false;
};
