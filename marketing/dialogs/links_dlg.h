#pragma once
// Marketing-Production Links: whether the products are made to stock or to order. The chosen
// mode is read by the launcher, which applies it and plans again.
#include <cstdint>

#include "controls/sim_dialog.h"

class MarketingModel;

enum : uint32_t { IDD_MARKETING_PRODUCTION_LINKS = 104, IDC_LINK_STOCK = 1013, IDC_LINK_ORDER = 1014 };

// The name of a link mode in the decision log.
const char* link_mode_name(int16_t mode);

class CMarketingProductionLinksDlg : public CSimDialog {
public:
    CMarketingProductionLinksDlg(MarketingModel& model, ViewLink* owner_view, plat::Hwnd parent = 0);
    bool on_init_dialog() override;
    // The chosen mode; with no button checked the current one stays.
    void on_ok() override;
    int16_t m_mode = 0;

private:
    MarketingModel& m_model;
};
