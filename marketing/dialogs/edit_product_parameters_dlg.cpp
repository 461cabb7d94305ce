/*
 * Shows every product's lead time, price and stock policy in an editable grid, with a second grid
 * below it for export lines when the model has any. The grids are built as the window is created,
 * and m_rows and m_export_rows record which product stands on each grid row. OK reads all cells
 * back into int16_t tables, checks them, and only then writes to the model, so a refused entry
 * leaves the model untouched. Changed product figures are logged, and lead time and price changes
 * also go through the model's own handlers.
 */
#include "marketing/dialogs/edit_product_parameters_dlg.h"

#include <span>
#include <string>

#include "core/decision_log.h"
#include "core/language.h"
#include "core/number_text.h"
#include "marketing/marketing_model.h"
#include "plat/control_styles.h"
#include "plat/dialog.h"
#include "plat/gdi.h"
#include "plat/msgbox.h"
#include "plat/window.h"

namespace {

constexpr int32_t kProductGridId = 12;
constexpr int32_t kExportGridId = 13;
// An export line's terms as the export table shows them.
constexpr int16_t MrkExportLine::*kExportColumns[] = {&MrkExportLine::due_days, &MrkExportLine::price,
                                                       &MrkExportLine::max_level, &MrkExportLine::order_level,
                                                       &MrkExportLine::red_level};
// Titles pair with kExportColumns by position, so both arrays must keep the same order and length.
constexpr const char* kExportTitles[] = {"Quoted Lead Time", "Price", "Max Level", "Order Level", "Red Line Level"};
// The largest int16_t, the type of the fields the cells are stored in.
constexpr int32_t kLargestCell = 32767;
// The policy columns start right after these two, at column 2; the loops that fill and read them
// count from there.
constexpr int32_t kColumnQlt = 0, kColumnPrice = 1;

// The policy columns after the lead time and the price, by link mode: their titles and the
// figures they show.
struct PolicyColumn {
    const char* title;
    const char* log_key;
    // A pointer to member, so one loop can show, compare and store whichever field the column
    // stands for.
    int16_t MrkProduct::*field;
};
constexpr PolicyColumn kToOrderColumns[] = {
    {"Safety Stock", "SafetyStock", &MrkProduct::safety_stock},
    {"Red Line Time", "RedlineTime", &MrkProduct::mto_red_time},
};
constexpr PolicyColumn kToStockColumns[] = {
    {"Max Level", "MrkMaxLevel", &MrkProduct::max_level},
    {"Order Level", "MrkOrdLevel", &MrkProduct::order_level},
    {"Red Line Level", "MrkRedLevel", &MrkProduct::red_level},
};

// Used both to build the grid and to read it back, so link_mode must not change while the dialog
// is open: the columns would then be stored in the wrong fields. The span stays valid after the
// return because both arrays have static storage.
std::span<const PolicyColumn> policy_columns(int16_t link_mode) {
    if (link_mode == MODE_MAKE_TO_ORDER) return kToOrderColumns;
    return kToStockColumns;
}

}  // namespace

MSGMAP_BEGIN(CEditProductParametersDlg, CSimDialog)
MSG_ENTRY(plat::WM_CREATE, OnCreate)
MSG_ENTRY(WM_TRANSLATOR_AID, OnEditFirstCell)
MSG_ENTRY(plat::WM_PAINT, OnPaint)
MSG_ENTRY(plat::WM_LBUTTONDOWN, OnLButtonDown)
MSG_ENTRY(plat::WM_KEYDOWN, OnKeyDown)
MSGMAP_END()

CEditProductParametersDlg::CEditProductParametersDlg(MarketingModel& model, ViewLink* owner_view, plat::Hwnd parent)
    : CSimDialog(IDD_EDIT_PRODUCT_PARAMETERS, owner_view, parent), m_model(model) {
    set_help_context(113);
}

plat::LResult CEditProductParametersDlg::OnCreate(plat::WParam wparam, plat::LParam lparam) {
    if (CSimDialog::OnCreate(wparam, lparam) == -1) return -1;
    m_products.AddColumn("Quoted Lead Time", static_cast<int16_t>(plat::SS_RIGHT));
    m_products.AddColumn("Price", static_cast<int16_t>(plat::SS_RIGHT));
    for (const PolicyColumn& column : policy_columns(m_model.link_mode))
        m_products.AddColumn(column.title, static_cast<int16_t>(plat::SS_RIGHT));
    for (int16_t f = 0; f < m_model.family_count; ++f) {
        for (int16_t p = 0; p < m_model.families[f].product_count; ++p) {
            // Pushed together with AddRow, so index r in m_rows is always grid row r.
            m_rows.push_back({f, p});
            m_products.AddRow(m_model.product_code(f, p));
        }
    }
    const plat::Rect client = plat::client_rect(hwnd());
    const int32_t rows = static_cast<int32_t>(m_rows.size());
    // Columns and rows are added before Create and cells are filled after it. With 3 products the
    // bottom edge is 3 * kRowHeight + 30, three rows and 20 more below the top at 10.
    m_products.Create(kProductGridId, hwnd(), 10, 10, client.width() - 10, 10 + kRowHeight * rows + 20, 1);
    for (int32_t r = 0; r < rows; ++r) {
        const MrkProduct& p = m_model.product(m_rows[r].family, m_rows[r].product);
        m_products.SetCellInt(r, kColumnQlt, p.qlt);
        m_products.SetCellInt(r, kColumnPrice, p.price);
        int32_t c = 2;
        for (const PolicyColumn& column : policy_columns(m_model.link_mode)) m_products.SetCellInt(r, c++, p.*column.field);
    }
    // Leaves m_export_rows empty, which the painting, the window height and OK all take as no
    // export table.
    if (!m_model.has_export_line()) return 0;
    for (const char* title : kExportTitles) m_exports.AddColumn(title, static_cast<int16_t>(plat::SS_RIGHT));
    for (int16_t f = 0; f < m_model.family_count; ++f) {
        for (int16_t p = 0; p < m_model.families[f].product_count; ++p) {
            const MrkExportLine* line = m_model.export_line(f, p);
            // A product gets an export row only if it has a line and its has_export_line flag is
            // set.
            if (!line || !m_model.product(f, p).has_export_line) continue;
            m_export_rows.push_back({f, p});
            m_exports.AddRow(m_model.product_code(f, p) + "-" + line->export_name);
        }
    }
    // Ten below the bottom edge of the product grid.
    const int32_t top = 10 + kRowHeight * rows + 20 + 10;
    const int32_t export_rows = static_cast<int32_t>(m_export_rows.size());
    m_exports.Create(kExportGridId, hwnd(), 10, top, client.width() - 10, top + kRowHeight * export_rows + 20, 1);
    for (int32_t r = 0; r < export_rows; ++r) {
        // The pointer is not null here, as only products with a line were recorded above.
        const MrkExportLine& line = *m_model.export_line(m_export_rows[r].family, m_export_rows[r].product);
        for (int32_t c = 0; c < 5; ++c) m_exports.SetCellInt(r, c, line.*kExportColumns[c]);
    }
    return 0;
}

bool CEditProductParametersDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    // The window keeps its width and is as high as its table; the buttons go on one line
    // below it.
    const plat::Rect outer = plat::window_rect(hwnd());
    const auto export_rows = static_cast<int32_t>(m_export_rows.size());
    // The product grid ends at 30 plus its rows and the export grid at 60 plus all rows, so the
    // fixed parts, 105 and 155, leave 75 and 95 for the buttons, the caption and the frame.
    const int32_t height = kRowHeight * static_cast<int32_t>(m_rows.size()) +
                           (export_rows > 0 ? kRowHeight * export_rows + 155 : 105);
    plat::set_window_pos(hwnd(), 0, 0, 0, outer.width(), height, plat::SWP_NOMOVE | plat::SWP_NOZORDER);
    const plat::Rect client = plat::client_rect(hwnd());
    const uint32_t buttons[] = {plat::IDOK, plat::IDCANCEL, ID_DIALOG_HELP};
    for (int i = 0; i < 3; ++i) {
        const plat::Hwnd button = plat::get_dlg_item(hwnd(), buttons[i]);
        const plat::Rect box = plat::window_rect(button);
        // Buttons 80 wide would stand at 10, 100 and 190, each 10 after the last; the bottom edge
        // is read after the resize so they follow the new height.
        plat::set_window_pos(button, 0, 10 * (i + 1) + i * box.width(), client.bottom - 10 - box.height(), 0, 0,
                             plat::SWP_NOSIZE | plat::SWP_NOZORDER);
    }
    // Posted rather than sent, so the first cell opens for editing only after initialization has
    // returned.
    if (!owner_view()) plat::post_message(hwnd(), WM_TRANSLATOR_AID, 0, 0);
    return true;
}

plat::LResult CEditProductParametersDlg::OnEditFirstCell(plat::WParam wparam, plat::LParam lparam) {
    OnTranslatorAid(wparam, lparam);
    // The message may arrive more than once; the flag keeps a later one from pulling the edit back
    // to the first cell.
    if (!m_first_edit_started) {
        m_first_edit_started = true;
        m_products.BeginEdit(0, 0);
    }
    return 0;
}

void CEditProductParametersDlg::OnPaint() {
    plat::PaintStruct ps;
    const plat::Hdc dc = plat::begin_paint(hwnd(), &ps);
    m_products.Paint(dc);
    // The export grid is created only when there is an export line, so it is painted only if it
    // has rows.
    if (!m_export_rows.empty()) m_exports.Paint(dc);
    plat::end_paint(hwnd(), &ps);
}

plat::LResult CEditProductParametersDlg::OnLButtonDown(plat::WParam, plat::LParam lparam) {
    m_products.OnLButtonDown(plat::get_x_lparam(lparam), plat::get_y_lparam(lparam));
    return 0;
}

plat::LResult CEditProductParametersDlg::OnKeyDown(plat::WParam wparam, plat::LParam lparam) {
    // For WM_KEYDOWN the low word of lparam is the repeat count and the high word holds the key
    // flags.
    m_products.OnKeyDown(static_cast<uint32_t>(wparam), plat::loword(static_cast<uintptr_t>(lparam)),
                         plat::hiword(static_cast<uintptr_t>(lparam)));
    return 0;
}

void CEditProductParametersDlg::on_ok() {
    // Ends the open cell edit before the cells are read.
    m_products.EndEdit();
    const int32_t rows = static_cast<int32_t>(m_rows.size());
    const int32_t columns = m_products.col_count();
    // Every cell is read at full width and checked before anything changes.
    std::vector<std::vector<int16_t>> values(static_cast<size_t>(rows));
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < columns; ++c) {
            // Parsed as 32 bits so that 40000 is seen and refused; narrowed first, it would wrap
            // to -25536.
            const int32_t value = parse_int32(m_products.GetCellText(r, c));
            if (value < 0 || value > kLargestCell) {
                message_box_tr(hwnd(), "Enter a whole number from 0 to 32767.", nullptr, plat::MB_OK | plat::MB_ICONEXCLAMATION);
                // Reopens the refused cell so the entry can be corrected in place.
                m_products.BeginEdit(r, c);
                return;
            }
            // Appended in column order, so values[r][c] matches the grid cell.
            values[static_cast<size_t>(r)].push_back(static_cast<int16_t>(value));
        }
    }
    const auto export_rows = static_cast<int32_t>(m_export_rows.size());
    std::vector<std::vector<int16_t>> export_values(static_cast<size_t>(export_rows));
    for (int32_t r = 0; r < export_rows; ++r) {
        for (int32_t c = 0; c < 5; ++c) {
            const int32_t value = parse_int32(m_exports.GetCellText(r, c));
            if (value < 0 || value > kLargestCell) {
                message_box_tr(hwnd(), "Enter a whole number from 0 to 32767.", nullptr, plat::MB_OK | plat::MB_ICONEXCLAMATION);
                return;
            }
            export_values[static_cast<size_t>(r)].push_back(static_cast<int16_t>(value));
        }
    }
    // A separate pass, since a price can fit the cell range and still be above kMaxPrice. It ends
    // before the first write, so one price too high holds back the changes to every product.
    for (int32_t r = 0; r < rows; ++r) {
        if (values[static_cast<size_t>(r)][kColumnPrice] > kMaxPrice) {
            message_box_tr(hwnd(), "Maximum price is $32000!", nullptr, plat::MB_OK);
            return;
        }
    }
    for (int32_t r = 0; r < rows; ++r) {
        const int16_t f = m_rows[r].family, pi = m_rows[r].product;
        MrkProduct& p = m_model.product(f, pi);
        const std::string code = m_model.product_code(f, pi);
        const std::vector<int16_t>& v = values[static_cast<size_t>(r)];
        // Takes the old value from the caller, so it has to be called before the field is
        // overwritten.
        const auto log = [&](const char* key, int16_t old_value, int16_t new_value) {
            log_event("Mrk", key, code, std::to_string(old_value), std::to_string(new_value), 2, 0);
        };
        // An unchanged figure is skipped, so it causes neither a log entry nor a model call.
        if (v[kColumnQlt] != p.qlt) {
            // Called while the product still holds the old lead time; the new one is stored last.
            m_model.apply_qlt_change(f, pi, p.qlt, v[kColumnQlt]);
            log("QLT", p.qlt, v[kColumnQlt]);
            p.qlt = v[kColumnQlt];
        }
        if (v[kColumnPrice] != p.price) {
            // Same order as for the lead time: model effect, log, then the new price.
            m_model.apply_price_change(f, pi, p.price, v[kColumnPrice]);
            log("Price", p.price, v[kColumnPrice]);
            p.price = v[kColumnPrice];
        }
        size_t c = 2;
        for (const PolicyColumn& column : policy_columns(m_model.link_mode)) {
            // A reference into the product, so the assignment below changes the model itself.
            int16_t& field = p.*column.field;
            if (v[c] != field) {
                log(column.log_key, field, v[c]);
                field = v[c];
            }
            ++c;
        }
    }
    // The export lines take their terms as they stand, without a log or a demand effect.
    for (int32_t r = 0; r < export_rows; ++r) {
        MrkExportLine& line = *m_model.export_line(m_export_rows[r].family, m_export_rows[r].product);
        for (size_t c = 0; c < 5; ++c) line.*kExportColumns[c] = export_values[static_cast<size_t>(r)][c];
    }
    end_dialog(plat::IDOK);
}
