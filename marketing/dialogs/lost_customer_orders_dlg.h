#pragma once
// Lost Customer Orders: the day's lost client orders, product by product, shown by the
// marketing view for two seconds without taking the focus. Building it logs each loss.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "plat/dialog.h"

class MarketingModel;
class CMarketingView;

enum : uint32_t {
    IDD_LOST_CUSTOMER_ORDERS = 153,
    IDC_LOST_ORDERS_LIST = 1144,
};

// The list's rows: "\t%c%c\t%d\t%d" for each product still sold that lost orders today.
std::vector<std::string> lost_customer_order_rows(const MarketingModel& model);

class CLostCustomerOrdersDlg : public plat::Dialog {
public:
    // Creates and fills the window, hidden; writes one record per product that lost orders.
    explicit CLostCustomerOrdersDlg(const MarketingModel& model);
    ~CLostCustomerOrdersDlg() override;

    // Takes no focus: the trainee's work goes on under it.
    bool on_init_dialog() override;
    // "&Continue" only hides it: the view's timer destroys it.
    void on_ok() override;
    void on_cancel() override;

private:
    plat::Hfont m_font = 0;
};

// The marketing view's pop-up of that kind: built over the view's model and shown without
// being activated.
std::unique_ptr<plat::Wnd> make_lost_customer_orders_popup(CMarketingView& view, int16_t kind);
