#pragma once
// Get Product Name: the small picker that asks for a product, a family ("A") or, in mode 0,
// the company's "Total".
#include <cstdint>
#include <string>

#include "controls/sim_dialog.h"

class MarketingModel;

enum : uint32_t { IDD_GET_PRODUCT_NAME = 111, IDC_PRODUCT_NAME = 1088, IDC_PRODUCT_NAME_PROMPT = 1089 };

// Results: a product, a family, the total, or cancelled.
enum : int { PICKED_PRODUCT = 1, PICKED_FAMILY = 2, PICKED_TOTAL = 3, PICKED_NOTHING = 0 };

class CGetProductNameDlg : public CSimDialog {
public:
    CGetProductNameDlg(const MarketingModel& model, int16_t mode, std::string caption, std::string prompt,
                       ViewLink* owner_view, plat::Hwnd parent = 0);
    bool on_init_dialog() override;
    void on_ok() override;
    void on_cancel() override;

    std::string m_typed;
    int16_t m_family = -1, m_product = -1;

private:
    const MarketingModel& m_model;
    int16_t m_mode;
    std::string m_caption, m_prompt;
};
