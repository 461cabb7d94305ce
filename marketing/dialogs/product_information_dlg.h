#pragma once
// Product Information: one product's parameters, sales, delivery performance, material cost
// and the purchased materials of its structure; another product chosen from the list shows
// in its place.
#include <cstdint>
#include <string>
#include <vector>

#include "controls/sim_dialog.h"

class MarketingModel;
struct MrkExportLine;

enum : uint32_t {
    IDD_PRODUCT_INFORMATION = 105,
    IDC_INFO_PRODUCTS = 1024,
    IDC_INFO_STRUCTURE = 1029,
    IDC_INFO_QLT = 1020,
    IDC_INFO_PRICE = 1025,
    IDC_INFO_LEVEL_1 = 1026,
    IDC_INFO_LEVEL_2 = 1027,
    IDC_INFO_LEVEL_3 = 1030,
    IDC_INFO_LABEL_1 = 1031,
    IDC_INFO_LABEL_2 = 1032,
    IDC_INFO_LABEL_3 = 1033,
    IDC_INFO_UNITS_LABEL = 1038,
    IDC_INFO_YEAR_LABEL = 1037,
    IDC_INFO_YEAR_VALUE = 1014,
    IDC_INFO_YEAR_UNITS = 1034,
    IDC_INFO_MONTH_VALUE = 1015,
    IDC_INFO_MONTH_UNITS = 1035,
    IDC_INFO_LAST_MONTH_VALUE = 1016,
    IDC_INFO_LAST_MONTH_UNITS = 1036,
    IDC_INFO_DDP = 1017,
    IDC_INFO_SHELF_LIFE = 1021,
    IDC_INFO_RM_COST = 1028,
};

// The structure rows of a product: " %c%c\t%d" per purchased material that occurs in it.
std::vector<std::string> product_structure_rows(MarketingModel& model, int16_t family, int16_t product);

class CProductInformationDlg : public CSimDialog {
public:
    CProductInformationDlg(MarketingModel& model, int16_t family, int16_t product, ViewLink* owner_view,
                           plat::Hwnd parent = 0);
    bool on_init_dialog() override;
    // Shows the product of the list's selected entry.
    void show_selected();
    // Set before the run: 0 shows the home market, above 0 the product's export line.
    int16_t m_view = 0;

protected:
    void OnProductChosen();
    MSGMAP_DECLARE()

private:
    void show_product();
    void show_export_line(const MrkExportLine& line);
    void show_costs_and_structure();
    MarketingModel& m_model;
    int16_t m_family, m_product;
};
