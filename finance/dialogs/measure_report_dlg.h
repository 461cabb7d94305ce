#pragma once
// The finance department's measure reports: a modal dialog whose text fields are filled before
// it opens, and whose Help button opens its own topic.
#include <cstdint>
#include <string>
#include <vector>

#include "controls/sim_dialog.h"

struct ReportField {
    uint32_t id;
    std::string text;
    friend bool operator==(const ReportField&, const ReportField&) = default;
};
using ReportFields = std::vector<ReportField>;

class CMeasureReportDlg : public CSimDialog {
public:
    CMeasureReportDlg(int32_t template_id, int32_t help_context, ViewLink* owner_view, plat::Hwnd parent);

    ReportFields fields;

    bool on_init_dialog() override;
};

// Global Performance Measures: throughput, OE, total assets and current inventory.
class CGlobalPerformanceMeasuresDlg : public CMeasureReportDlg {
public:
    static constexpr int32_t kTemplate = 177;
    static constexpr int32_t kHelpContext = 307;
    CGlobalPerformanceMeasuresDlg(ViewLink* owner_view, plat::Hwnd parent)
        : CMeasureReportDlg(kTemplate, kHelpContext, owner_view, parent) {}
};

// EVA Measurement: the period, the profit, the capital and its charge, EVA and last year's.
class CEVAMeasurementDlg : public CMeasureReportDlg {
public:
    static constexpr int32_t kTemplate = 179;
    static constexpr int32_t kHelpContext = 310;
    CEVAMeasurementDlg(ViewLink* owner_view, plat::Hwnd parent)
        : CMeasureReportDlg(kTemplate, kHelpContext, owner_view, parent) {}
};

// Control ids of the two templates.
enum : uint32_t {
    IDC_GPM_THROUGHPUT = 1172,
    IDC_GPM_TOTAL_ASSETS = 1173,
    IDC_GPM_INVENTORY = 1174,
    IDC_GPM_OE = 1175,
    IDC_EVA_PROFIT = 1140,
    IDC_EVA_FROM = 1178,
    IDC_EVA_TO = 1179,
    IDC_EVA_CAPITAL = 1180,
    IDC_EVA_INTEREST = 1181,
    IDC_EVA_CHARGE = 1182,
    IDC_EVA_CHARGE_AGAIN = 1183,
    IDC_EVA_VALUE = 1184,
    IDC_EVA_LAST_YEAR = 1185,
};
