/*
 * Shows the configured picture and text in a dialog that paints itself. OnCreate sets the caption
 * and splits the text into lines, on_init_dialog chooses where the text starts, and OnPaint uses
 * both at each repaint. OK closes the box and may post the open command to the view.
 */
#include "shell/about_dlg.h"

#include "plat/dib.h"
#include "plat/geometry.h"
#include "plat/gdi.h"
#include "shell/command_ids.h"
#include "shell/vosk_view.h"

namespace {

constexpr int32_t kLineGap = 4;
constexpr plat::LResult kDefaultButtonAndAllKeys = plat::DLGC_DEFPUSHBUTTON | plat::DLGC_WANTALLKEYS;

}  // namespace

MSGMAP_BEGIN(CAboutDlg, CSimDialog)
    MSG_ENTRY(plat::WM_CREATE, OnCreate)
    MSG_ENTRY(plat::WM_PAINT, OnPaint)
    MSG_ENTRY(plat::WM_GETDLGCODE, OnGetDlgCode)
    MSG_ENTRY(plat::WM_DESTROY, OnDestroy)
MSGMAP_END()

CAboutDlg::CAboutDlg(CVoskView& view) : CSimDialog(ABOUT_TEMPLATE_ID, &view, view.hwnd()), m_view(view) {}

CAboutDlg::~CAboutDlg() = default;

std::vector<std::string> CAboutDlg::BuildLines(std::string_view about_text) {
    // Without a '%' the find gives npos, and substr then keeps the whole text.
    const std::string_view shown = about_text.substr(0, about_text.find('%'));
    std::vector<std::string> lines;
    size_t start = 0;
    // For "A\r\nB\r\nC" start goes 0, 3, 6 and the lines are "A" and "B"; no carriage return
    // follows "C", so it is left out.
    for (size_t cr = shown.find('\r'); cr != std::string_view::npos; cr = shown.find('\r', start)) {
        lines.emplace_back(shown.substr(start, cr - start));
        start = cr + 2;
        if (start >= shown.size()) break;
    }
    return lines;
}

plat::LResult CAboutDlg::OnCreate(plat::WParam wparam, plat::LParam lparam) {
    const plat::LResult result = CSimDialog::OnCreate(wparam, lparam);
    // A failed base creation is passed on before the caption and lines are set.
    if (result == -1) return -1;
    const std::string caption = "About " + m_view.config().title;
    plat::set_window_text(hwnd(), caption.c_str());
    m_lines = BuildLines(m_view.config().about_text);
    return result;
}

bool CAboutDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    if (m_view.config().has_about_picture()) {
        const plat::Hwnd picture = plat::get_dlg_item(hwnd(), ABOUT_PICTURE_ID);
        plat::Rect place = plat::window_rect(picture);
        plat::Point top_left{place.left, place.top};
        plat::Point bottom_right{place.right, place.bottom};
        // The control's rectangle is in screen coordinates, while OnPaint draws in client ones. A
        // right edge at client x 180 puts the text at 200, level with the picture's top.
        plat::screen_to_client(hwnd(), &top_left);
        plat::screen_to_client(hwnd(), &bottom_right);
        m_text_x = bottom_right.x + 20;
        m_text_y = top_left.y;
        plat::show_window(picture, plat::SW_SHOW);
    } else {
        m_text_x = 40;
        m_text_y = 30;
    }
    return true;
}

void CAboutDlg::OnPaint() {
    plat::PaintStruct ps;
    const plat::Hdc dc = plat::begin_paint(hwnd(), &ps);
    const std::vector<uint8_t>& picture = m_view.config().about_picture;
    plat::DibHeader header;
    // An empty picture or an unreadable header skips only the drawing of the picture; the text
    // still follows.
    if (!picture.empty() && plat::dib_read_header(picture.data(), picture.size(), header)) {
        plat::set_dibits_to_device(dc, 0, 0, header.width, header.height, 0, 0, picture.data(), picture.size());
    }
    const plat::Hgdiobj old_font = plat::select_object(dc, dialog_font());
    plat::set_bk_mode(dc, plat::TRANSPARENT);
    int32_t y = m_text_y;
    for (const std::string& line : m_lines) {
        const int32_t length = static_cast<int32_t>(line.size());
        plat::text_out(dc, m_text_x, y, line.c_str(), length);
        plat::Size extent;
        plat::get_text_extent_point(dc, line.c_str(), length, extent);
        y += extent.cy + kLineGap;
    }
    // The device context gets its earlier font back before painting ends.
    plat::select_object(dc, old_font);
    plat::end_paint(hwnd(), &ps);
}

void CAboutDlg::on_ok() {
    end_dialog(plat::IDOK);
    // Posted rather than sent, so the command waits in the queue instead of running inside this
    // handler.
    if (m_view.TakeFirstAboutOk()) plat::post_message(m_view.hwnd(), plat::WM_COMMAND, CMD_OPEN, 0);
}

plat::LResult CAboutDlg::OnGetDlgCode(plat::WParam, plat::LParam) { return kDefaultButtonAndAllKeys; }

void CAboutDlg::OnDestroy() {
    m_lines.clear();
    CSimDialog::OnDestroy();
}
