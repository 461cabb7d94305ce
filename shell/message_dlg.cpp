/*
 * Shows a message dialog that fits itself to its text, and moves the fields of the save-results
 * dialog. AddText collects the lines, on_init_dialog measures them once to size the window and
 * place the buttons, and OnPaint measures them again to step down the page. The text must
 * therefore be added, and any position set, before the dialog initialises: lines added later are
 * painted but no longer enlarge it.
 */
#include "shell/message_dlg.h"

#include <algorithm>

#include "controls/styled_text.h"
#include "core/fonts.h"
#include "plat/dialog.h"
#include "plat/gdi.h"
#include "plat/geometry.h"
#include "plat/window.h"

namespace {

constexpr int32_t kExtraWidth = 50;
constexpr int32_t kExtraHeight = 100;
constexpr int32_t kButtonBottomGap = 10;

// The style with bold forced, as the lines are measured.
std::string bold_style(const std::string& line) {
    const TextStyle style = parse_text_style(line);
    return style.text + "#" + std::to_string(style.size) + "#B";
}

}  // namespace

MSGMAP_BEGIN(CMessageDlg, CSimDialog)
MSG_ENTRY(plat::WM_PAINT, OnPaint)
MSGMAP_END()

CMessageDlg::CMessageDlg(ViewLink* owner_view, plat::Hwnd parent) : CSimDialog(IDD_MESSAGE, owner_view, parent) {}

// Each call appends to the lines already there. Empty pieces are kept as blank lines: "A~~B" gives
// A, a blank and B, "A~" gives A and a blank, and an empty text adds one blank line.
void CMessageDlg::AddText(std::string_view text) {
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find_first_of("~\n", start);
        const size_t stop = end == std::string_view::npos ? text.size() : end;
        m_lines.emplace_back(text.substr(start, stop - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

void CMessageDlg::SetPosition(int32_t x, int32_t y) {
    m_x = x;
    m_y = y;
}

std::vector<plat::Size> CMessageDlg::MeasureLines() const {
    std::vector<plat::Size> sizes;
    const plat::Hdc dc = plat::get_dc(hwnd());
    for (const std::string& line : m_lines) {
        int32_t width = 0, height = 0;
        split_extent(draw_styled_text(dc, bold_style(line), 0, 0, true), width, height);
        sizes.push_back({width, height});
    }
    plat::release_dc(hwnd(), dc);
    return sizes;
}

bool CMessageDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    int32_t widest = 0, total = 0;
    for (const plat::Size& size : MeasureLines()) {
        widest = std::max(widest, size.cx);
        total += size.cy + LINE_GAP;
    }
    const plat::Rect outer = plat::window_rect(hwnd());
    const plat::Rect client = plat::client_rect(hwnd());
    const int32_t client_width = widest + kExtraWidth;
    const int32_t client_height = total + kExtraHeight;
    const int32_t width = client_width + outer.width() - client.width();
    const int32_t height = client_height + outer.height() - client.height();
    plat::set_window_pos(hwnd(), 0, 0, 0, width, height, plat::SWP_NOMOVE | plat::SWP_NOZORDER);
    // The buttons are centred on the thirds and keep their own size: in a client width of 250
    // their middles lie at 83 and 166.
    for (const auto& [id, third] : {std::pair<uint32_t, int32_t>{plat::IDOK, 1}, {IDC_MESSAGE_EXIT, 2}}) {
        const plat::Hwnd button = plat::get_dlg_item(hwnd(), id);
        const plat::Rect r = plat::window_rect(button);
        plat::move_window(button, client_width * third / 3 - r.width() / 2, client_height - kButtonBottomGap - r.height(),
                          r.width(), r.height());
    }
    if (m_x == -1 && m_y == -1) {
        CenterOnScreen();
    } else {
        plat::set_window_pos(hwnd(), 0, m_x, m_y, 0, 0, plat::SWP_NOSIZE | plat::SWP_NOZORDER);
    }
    return true;
}

void CMessageDlg::OnPaint() {
    plat::PaintStruct ps;
    const plat::Hdc dc = plat::begin_paint(hwnd(), &ps);
    plat::set_bk_mode(dc, plat::TRANSPARENT);
    const std::vector<plat::Size> sizes = MeasureLines();
    // A single line is centred across the dialog. Several lines share the left margin, and no
    // lines at all also takes that branch and draws nothing.
    if (m_lines.size() == 1) {
        const int32_t width = plat::client_rect(hwnd()).width();
        draw_styled_text(dc, m_lines[0], (width - sizes[0].cx) / 2, TOP_MARGIN, false);
    } else {
        int32_t y = TOP_MARGIN;
        for (size_t i = 0; i < m_lines.size(); ++i) {
            draw_styled_text(dc, m_lines[i], LEFT_MARGIN, y, false);
            // The same step as in on_init_dialog's total, so the lines take up the height reserved
            // for them.
            y += sizes[i].cy + LINE_GAP;
        }
    }
    plat::end_paint(hwnd(), &ps);
}

void CSaveResultsDlg::do_data_exchange(plat::DataExchange& dx) {
    dx.text(IDC_SAVE_RESULTS_NAME, m_name);
    dx.text(IDC_SAVE_RESULTS_NOTES, m_notes);
}
