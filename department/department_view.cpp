/*
 * Gives a department its child window inside a scrolling place, paints its title band, handles its
 * two base buttons and refills the three menu-bar popups when it comes to the front. CreateView
 * has to run first: it stores the host that Activate, OnButton and MapMenuTables go through, and
 * the key name by which LoadMenuSection finds its section. On activation, texts travel from
 * BuildMenuTexts through the host's tables, are reordered by the loaded menu section, and end up
 * as popup items. The tables and popups belong to the host, not to the view, so an activation
 * builds them afresh. Sizes run the other way: LayoutSize tells the viewport what is needed, and
 * the viewport sizes this window.
 */
#include "department/department_view.h"

#include "core/bin_file.h"
#include "core/dc_drawing.h"
#include "core/fonts.h"
#include "core/language.h"
#include "plat/gdi.h"
#include "plat/input.h"
#include "plat/menu.h"
#include "department/department_host.h"

namespace {

constexpr const char* kViewClass = "VoskDepartmentView";
// Key names and titles keep at most this many characters.
constexpr size_t kNameMax = 100;
constexpr int32_t kTitleBandHeight = 30;
// The right edge of the Warning button, the last of the base's controls.
constexpr int32_t kButtonsRight = 145;

// Menu-bar positions of the three department popups.
constexpr int kFirstDepartmentPopup = 1;

// Items move up when the first is deleted, so position 0 is deleted until none is left. A count of
// zero or below ends the loop at once.
void empty_popup(plat::Hmenu popup) {
    while (plat::get_menu_item_count(popup) > 0) plat::delete_menu(popup, 0, plat::MF_BYPOSITION);
}

}  // namespace

MSGMAP_BEGIN(CDepartmentView, CTipWnd)
    MSG_ENTRY(plat::WM_CREATE, OnCreate)
    MSG_ENTRY(plat::WM_SIZE, OnSize)
    MSG_ENTRY(plat::WM_MOUSEMOVE, OnMouseMove)
    MSG_ENTRY(MSG_DEPARTMENT_BUTTON, OnButton)
    MSG_ENTRY(plat::WM_SHOWWINDOW, OnShowWindow)
MSGMAP_END()

CDepartmentView::CDepartmentView() = default;

CDepartmentView::~CDepartmentView() {
    // The view's window goes before the place that holds it, while this object still answers
    // for it.
    if (hwnd()) plat::destroy_window(hwnd());
}

// The base has no state to read, so only a file that has already failed is refused.
bool CDepartmentView::check_state(BinFile& file, std::string_view) { return !file.Failed(); }

plat::LResult CDepartmentView::OnCreate(plat::WParam wparam, plat::LParam lparam) {
    // Answering -1 to WM_CREATE makes the window's creation fail, which CreateView then reports as
    // false.
    if (CTipWnd::OnCreate(wparam, lparam) == -1) return -1;
    // The view paints every pixel itself and sets its cursor on each move.
    plat::set_class_long(hwnd(), plat::GCL_HBRBACKGROUND, 0);
    // Windows would put a class cursor back on mouse moves; without one, the arrow set in
    // OnMouseMove stays. Both settings belong to the window class, which views share, not to this
    // window alone.
    plat::set_class_long(hwnd(), plat::GCL_HCURSOR, 0);
    if (m_legend.Create(hwnd(), LEGEND_BUTTON_ID, {3, 5, 73, 25}, translate_text("Legend").c_str(),
                        "Get help to current screen", 15)) {
        m_legend.SetUpImage(189);
    }
    // A button that cannot be made does not stop the view: only its image and visibility are
    // skipped, and creation still succeeds.
    if (m_warning.Create(hwnd(), WARNING_BUTTON_ID, {80, 5, 145, 25}, translate_text("Warning").c_str(), "Open List",
                         20)) {
        m_warning.SetUpImage(232);
        // Stays hidden until ShowWarningButton(true).
        plat::show_window(m_warning.hwnd(), plat::SW_HIDE);
    }
    return 0;
}

plat::LResult CDepartmentView::OnShowWindow(plat::WParam wparam, plat::LParam lparam) {
    // The place shows exactly while its view does.
    if (m_viewport.hwnd()) plat::show_window(m_viewport.hwnd(), wparam ? plat::SW_SHOWNA : plat::SW_HIDE);
    return default_proc(plat::WM_SHOWWINDOW, wparam, lparam);
}

plat::LResult CDepartmentView::OnSize(plat::WParam wparam, plat::LParam lparam) {
    return default_proc(plat::WM_SIZE, wparam, lparam);
}

void CDepartmentView::OnMouseMove() { plat::set_cursor(plat::load_cursor(plat::IDC_ARROW)); }

plat::LResult CDepartmentView::OnButton(plat::WParam wparam, plat::LParam) {
    if (!m_host) return 0;
    switch (static_cast<uint32_t>(wparam)) {
    case LEGEND_BUTTON_ID:
        // Help is asked of the host's current department, not of this object, and the click does
        // nothing when there is none.
        if (CDepartmentView* current = m_host->current_department()) current->ShowHelp();
        break;
    case TO_MARKETING_BUTTON_ID:
        m_host->SwitchDepartment(CMD_MARKETING);
        break;
    case TO_PURCHASING_BUTTON_ID:
        m_host->SwitchDepartment(CMD_PURCHASING);
        break;
    case WARNING_BUTTON_ID:
        m_host->ShowRedWarnings();
        break;
    default:
        break;
    }
    return 0;
}

void CDepartmentView::ShowWarningButton(bool show) {
    plat::show_window(m_warning.hwnd(), show ? plat::SW_SHOW : plat::SW_HIDE);
}

// The order matters: the place is made first because the view is its child, and the view is handed
// to it before PlaceView, whose fitting moves only a held view. Neither name may be null, since
// both are turned into std::string.
bool CDepartmentView::CreateView(DepartmentHost& host, const char* key_name, const char* title) {
    m_host = &host;
    plat::WndClass wc;
    wc.class_name = kViewClass;
    // The title band and the boxes a view draws reach from edge to edge: a new size redraws
    // the view whole.
    wc.style = plat::CS_HREDRAW | plat::CS_VREDRAW;
    plat::register_class(wc);
    if (!m_viewport.Create(host.view_window())) return false;
    if (!plat::create_window(0, kViewClass, "", plat::WS_CHILD | plat::WS_VISIBLE, 0, 0, 0, 0, m_viewport.hwnd(),
                             DEPARTMENT_VIEW_ID, this)) {
        return false;
    }
    m_viewport.Hold(hwnd());
    m_key_name = std::string(key_name).substr(0, kNameMax);
    m_title = std::string(title).substr(0, kNameMax);
    // The view is made with WS_VISIBLE, so hiding it here sends WM_SHOWWINDOW, and OnShowWindow
    // hides the place along with it.
    plat::show_window(hwnd(), plat::SW_HIDE);
    plat::set_window_text(hwnd(), m_key_name.c_str());
    PlaceView();
    return true;
}

void CDepartmentView::PlaceView(int32_t left) {
    const plat::Rect parent = plat::client_rect(plat::get_parent(m_viewport.hwnd()));
    // The rectangle holds edges, not a width and height. In a parent of 800 by 600 with left 125,
    // it runs from (125, 28) to (800, 576), a place 675 wide and 548 high.
    m_viewport.Place({left, 28, parent.width(), parent.height() - 24}, LayoutSize());
}

// Comes to 150 by 30: the Warning button ends at x 145 and y 25, and both directions keep the
// margin of 5. A view with boxes overrides this, and PlaceView and RefitLayout then use its size.
plat::Size CDepartmentView::LayoutSize() const { return {kButtonsRight + kLayoutMargin, kTitleBandHeight}; }

void CDepartmentView::RefitLayout() { m_viewport.Fit(LayoutSize()); }

// The section is found by the key name, which is still "Unknown" until CreateView has set it.
void CDepartmentView::LoadMenuSection(const ParametersFile& file) { m_menus.load(file, m_key_name); }

void CDepartmentView::MapMenuTables() {
    if (m_host) m_menus.map(m_host->menu_tables());
}

void CDepartmentView::Activate() {
    // Set before the host is checked, so active() answers true even for a view without a host,
    // though nothing is filled or shown.
    m_active = 1;
    if (!m_host) return;
    const plat::Hmenu bar = m_host->menu_bar();
    for (int m = 0; m < DEPARTMENT_MENU_COUNT; ++m) empty_popup(plat::get_sub_menu(bar, kFirstDepartmentPopup + m));
    // A department that writes no texts must not show the previous department's.
    MenuTextTables& tables = m_host->menu_tables();
    for (MenuTextTable& table : tables) table.count = 0;
    // The texts must be written before they are mapped: mapping picks from the tables what the
    // menu section chose, and the counts it leaves decide how many items are appended below.
    BuildMenuTexts();
    MapMenuTables();
    // Boxes may have grown while another view was shown.
    RefitLayout();
    for (int m = 0; m < DEPARTMENT_MENU_COUNT; ++m) {
        const plat::Hmenu popup = plat::get_sub_menu(bar, kFirstDepartmentPopup + m);
        const int32_t base = menu_command_base(static_cast<DepartmentMenu>(m));
        // Texts count from 1, so slot 0 is not shown. The third text of a table gets the id base +
        // 3, which TranslateMenuCommand later turns back into the department's own text number.
        for (int16_t k = 1; k <= tables[static_cast<size_t>(m)].count; ++k) {
            plat::append_menu(popup, plat::MF_STRING, static_cast<uintptr_t>(base + k),
                              tables[static_cast<size_t>(m)].texts[static_cast<size_t>(k)].c_str());
        }
    }
    // Shown last, once menus and layout are ready; OnShowWindow brings up the place with it.
    plat::show_window(hwnd(), plat::SW_SHOW);
}

// The popups and tables keep this department's texts; the next Activate with a host clears them.
void CDepartmentView::Deactivate() {
    m_active = 0;
    plat::show_window(hwnd(), plat::SW_HIDE);
}

void CDepartmentView::DrawTitleBar(plat::Hdc dc) {
    const plat::Rect client = plat::client_rect(hwnd());
    // The saved state lets restore_dc put back the caller's pen, brush, font, colour and
    // background mode in one step.
    const int saved = plat::save_dc(dc);
    plat::select_object(dc, plat::get_stock_object(plat::NULL_PEN));
    // With the null pen a rectangle's fill stops one pixel short on the right and bottom.
    plat::select_object(dc, plat::get_stock_object(plat::WHITE_BRUSH));
    plat::rectangle(dc, 0, kTitleBandHeight, client.right, client.bottom);
    const plat::Hbrush grey = plat::create_solid_brush(DRAW_SILVER);
    plat::select_object(dc, grey);
    plat::rectangle(dc, 0, 0, client.right, kTitleBandHeight);
    draw_bevel_rect(dc, 0, 0, client.right, kTitleBandHeight, 1, 1);

    const plat::Hfont font = create_font("Times New Roman", 13, true, false, false, false);
    plat::select_object(dc, font);
    plat::set_bk_mode(dc, plat::TRANSPARENT);
    const std::string& title = m_title;
    plat::Size extent;
    plat::get_text_extent_point(dc, title.c_str(), static_cast<int32_t>(title.size()), extent);
    // Half the band less half the text: a title 100 wide in a client 600 wide starts at 300 - 50 =
    // 250.
    const int32_t x = client.right / 2 - extent.cx / 2;
    const int32_t y = kTitleBandHeight / 2 - extent.cy / 2;
    plat::set_text_color(dc, DRAW_WHITE);
    // A white copy one pixel right and down, then the black text over it, makes the title look
    // embossed.
    plat::text_out(dc, x + 1, y + 1, title.c_str(), static_cast<int32_t>(title.size()));
    plat::set_text_color(dc, plat::rgb(0, 0, 0));
    plat::text_out(dc, x, y, title.c_str(), static_cast<int32_t>(title.size()));
    // Restoring first takes the font and brush out of the device context; GDI objects must not be
    // deleted while still selected.
    plat::restore_dc(dc, saved);
    plat::delete_object(font);
    plat::delete_object(grey);
}

void CDepartmentView::Repaint() { plat::invalidate_rect(hwnd(), nullptr, true); }

int32_t translate_menu_options(const CDepartmentView& view, int16_t command_id) {
    return view.TranslateMenuCommand(command_id);
}
