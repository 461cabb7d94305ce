// The companion's frame: its two modes, placement, layout, painting, the mouse confinement
// and what its buttons, keys, timer and the simulator's messages do.
#include "companion/main_frame.h"

#include <algorithm>
#include "companion/display_text.h"
#include "companion/tutix_ids.h"
#include "controls/resource_bitmap.h"
#include "core/dc_drawing.h"
#include "core/fonts.h"
#include "plat/control_styles.h"
#include "plat/controls.h"
#include "plat/gdi.h"
#include "plat/geometry.h"
#include "plat/input.h"
#include "plat/msgbox.h"
#include "plat/process.h"
#include "plat/profile.h"

namespace tutix {
namespace {

// Runs one top-level window in one of two modes, fixed at construction: an empty tail gives the
// decision tree, any other the strip that plays a script. Creation places the window, makes its
// children and loads the menu or script; window_proc then sends each message to its handler. Once
// the simulator's start message arrives, the player drives the strip through the PlayerHost
// methods, while Continue, the step timer and the simulator's answers hand control back to it.
// m_display_text is shared by painting, measuring and the box watch, and m_closing keeps moves and
// resizes during destruction from confining the mouse again.
constexpr const char* kFrameClass = "TutixFrame";
constexpr plat::Colorref kGrey = plat::rgb(192, 192, 192);
constexpr plat::Colorref kDarkGrey = plat::rgb(128, 128, 128);
constexpr plat::Colorref kPanelYellow = plat::rgb(255, 255, 128);
constexpr plat::Colorref kBlack = plat::rgb(0, 0, 0);
constexpr plat::Colorref kMagenta = plat::rgb(255, 0, 255);
constexpr int32_t kStripHeight = 154;
constexpr int32_t kButtonWidth = 80;
constexpr int32_t kButtonHeight = 22;
// Applies to the whole box text, fixed words included, where a box quotes a path or a command
// name.
constexpr size_t kQuotingBoxLimit = 103;
// The small Continue box's least size, and what its content needs: the buttons' row, the text
// from (10, 10) inside the panel, whose right border lies at W - 10 and bottom border at H - 37.
constexpr int32_t kConfirmBoxWidth = 200;
constexpr int32_t kConfirmBoxHeight = 56;
// Continue starts at W - 170, so a client width of 175 leaves 5 pixels free at its left.
constexpr int32_t kButtonsWidth = 175;
constexpr int32_t kButtonRowHeight = 27;
// Text of width T starts at 10 and ends before 10 + T = W - 12, just short of the border at W -
// 10.
constexpr int32_t kTextRightMargin = 22;
// Text of height T fills the rows from 10 to H - 38, which ends right above the border at H - 37.
constexpr int32_t kTextBottomMargin = 47;
// Shown while the simulator holds a box up before the script's first text, so that the strip
// never stands empty with Continue greyed and the trainee wondering what to do.
constexpr const char* kSimulatorWaits =
    "The simulator is waiting for your answer.#10#B#C-1~Answer the window it shows; then we go on.";

// The brush is made before the check because the class description needs it; when the class is
// already there nobody takes the brush over, so it is deleted at once.
void register_frame_class() {
    plat::WndClass wc;
    wc.class_name = kFrameClass;
    wc.style = plat::CS_HREDRAW | plat::CS_VREDRAW;
    wc.background = plat::create_solid_brush(kGrey);
    wc.cursor = plat::load_cursor(plat::IDC_ARROW);
    if (!plat::is_class_registered(kFrameClass)) {
        plat::register_class(wc);
    } else {
        plat::delete_object(wc.background);
    }
}

}  // namespace

// Members are initialised in the order of their declaration, so m_browser looks at the tail before
// m_script_path moves it away. Declaring them the other way round would test a string already
// moved from.
CMainFrame::CMainFrame(std::string command_tail)
    : m_browser(command_tail.empty()), m_script_path(std::move(command_tail)) {}

// The image list goes here and not in on_destroy, because the tree that uses it is destroyed only
// after the frame has handled WM_DESTROY. Only browser mode makes a list, hence the test.
CMainFrame::~CMainFrame() {
    if (m_images) plat::image_list_destroy(m_images);
}

// on_create runs inside this call, so the children, the script's load and the boxes that load may
// show all come before it returns. The size given here is provisional, since place_window sets the
// real one.
bool CMainFrame::create() {
    register_frame_class();
    return plat::create_window(plat::WS_EX_TOPMOST, kFrameClass, WINDOW_TITLE, plat::WS_OVERLAPPEDWINDOW, 0, 0,
                               640, kStripHeight, 0, 0, this) != 0;
}

plat::LResult CMainFrame::window_proc(plat::Uint message, plat::WParam wparam, plat::LParam lparam) {
    switch (message) {
    case plat::WM_CREATE: return on_create();
    case plat::WM_DESTROY: on_destroy(); return 0;
    case plat::WM_SIZE:
        on_size(plat::get_x_lparam(lparam), plat::get_y_lparam(lparam));
        return 0;
    // The confinement is a fixed rectangle on the screen and does not follow the window, so each
    // move must set it anew.
    case plat::WM_MOVE:
        if (!m_closing) clip_cursor_to_window(false);
        return 0;
    case plat::WM_PAINT: on_paint(); return 0;
    case plat::WM_CLOSE:
        // Set before destroy_window, so that a move or resize sent during the destruction does not
        // confine the mouse once more.
        m_closing = true;
        plat::destroy_window(hwnd());
        return 0;
    case plat::WM_TIMER:
        on_timer(static_cast<uint32_t>(wparam));
        return 0;
    case plat::WM_COMMAND:
        // Buttons and accelerator keys both arrive here; the low word holds the id in either case.
        // Ids not listed go on to the base class.
        switch (plat::loword(wparam)) {
        case ID_CONTINUE_BUTTON:
        case ID_CONTINUE_KEY: on_continue(); return 0;
        case ID_EXIT_BUTTON:
        case ID_EXIT_KEY: on_exit(); return 0;
        default: break;
        }
        break;
    case WM_TUTOR_STEP: on_tutor_step(wparam, lparam); return 0;
    case WM_TREE_NOTIFY:
        if (wparam == TREE_SELECTED) on_tree_selected(static_cast<plat::Htreeitem>(lparam));
        return 0;
    default: break;
    }
    return plat::FrameWnd::window_proc(message, wparam, lparam);
}

int CMainFrame::on_create() {
    m_button_font = create_font_ex("Ms Sans Serif", 10, false, false, false, false, false);
    m_panel_brush = plat::create_solid_brush(kPanelYellow);
    if (m_browser) {
        place_window();
        create_browser_children();
        load_decision_menu();
    } else {
        // The window is placed before the mouse is confined, since the confinement takes the
        // window's rectangle as it stands.
        place_window();
        clip_cursor_to_window(false);
        plat::set_window_text(hwnd(), WINDOW_TITLE);
        create_script_children();
        set_display_text("");
        // Loading comes last because it can open message boxes, which handle messages while they
        // wait: by then the buttons and fonts exist. A script that fails to load does not stop
        // creation; the strip stays up without blocks and Exit still works.
        load_command_file();
    }
    return 0;
}

void CMainFrame::create_script_children() {
    const uint32_t shown = plat::WS_CHILD | plat::WS_VISIBLE | plat::WS_TABSTOP;
    m_exit_button = plat::create_window(0, "BUTTON", "&Exit", shown | plat::BS_PUSHBUTTON, 0, 0, 0, 0, hwnd(),
                                        ID_EXIT_BUTTON, nullptr);
    // Continue starts disabled; it is enabled only when the player calls enable_continue.
    m_continue_button = plat::create_window(0, "BUTTON", "&Continue", shown | plat::WS_DISABLED | plat::BS_DEFPUSHBUTTON,
                                            0, 0, 0, 0, hwnd(), ID_CONTINUE_BUTTON, nullptr);
    for (const plat::Hwnd button : {m_exit_button, m_continue_button}) {
        plat::send_message(button, plat::WM_SETFONT, static_cast<plat::WParam>(m_button_font), 0);
    }
    // The WM_SIZE caused by place_window came before there were any buttons, so the layout is run
    // by hand once they exist, or they would keep their size of zero.
    const plat::Rect client = plat::client_rect(hwnd());
    on_size(client.width(), client.height());
}

void CMainFrame::create_browser_children() {
    m_exit_button = plat::create_window(0, "BUTTON", "&Close", plat::WS_CHILD | plat::WS_VISIBLE | plat::BS_PUSHBUTTON, 0,
                                        0, 0, 0, hwnd(), ID_EXIT_BUTTON, nullptr);
    plat::send_message(m_exit_button, plat::WM_SETFONT, static_cast<plat::WParam>(m_button_font), 0);
    m_tree.create(hwnd(), ID_DECISION_TREE);
    m_images = plat::image_list_create(16, 16, plat::ILC_COLOR4 | plat::ILC_MASK, 6, 0);
    // The bitmap ids must stay consecutive and in this order: a picture's place in the list is the
    // image number that load_decision_menu passes, with departments from 0, entries at 3, the
    // actions group at 4 and the policies group at 5.
    for (int32_t id = IDB_DEPARTMENT_1; id <= IDB_POLICIES_GROUP; ++id) {
        const plat::Hbitmap picture = load_resource_bitmap(id);
        plat::image_list_add_masked(m_images, picture, kMagenta);
        // The image list holds its own copy of the picture, so the bitmap can go at once.
        plat::delete_object(picture);
    }
    m_tree.set_image_list(m_images, plat::TVSIL_NORMAL);
    const plat::Rect client = plat::client_rect(hwnd());
    on_size(client.width(), client.height());
}

void CMainFrame::load_command_file() {
    // The boxes below handle messages while they are open, so the simulator's start can arrive in
    // the middle of the load. With this flag up, on_tutor_step only notes the simulator's window
    // instead of starting a player that has no blocks yet.
    m_loading = true;
    Script script;
    switch (read_script_file(m_script_path, script)) {
    case ScriptLoad::missing: {
        std::string text = "Unable to open wizard file '" + m_script_path + "'.";
        // The fixed words before the path take 28 characters, so a path of 75 fills the limit; one
        // of 80 loses its last 5 characters and the closing quote and full stop.
        if (text.size() > kQuotingBoxLimit) text.resize(kQuotingBoxLimit);
        plat::message_box(hwnd(), text.c_str(), "Learning", plat::MB_OK);
        break;
    }
    case ScriptLoad::unreadable:
        plat::message_box(hwnd(), "Unable to open wizard commands file", nullptr, plat::MB_OK);
        break;
    case ScriptLoad::refused: {
        const std::string text = "The wizard commands file is refused: " + script.refusal;
        plat::message_box(hwnd(), text.c_str(), nullptr, plat::MB_OK);
        break;
    }
    case ScriptLoad::loaded:
        // An unknown command does not stop the load: its block stays in the list and the trainee
        // gets one box for each such header, in script order.
        for (const std::string& name : script.unknown_names) {
            std::string text = "Unknown command found in commands file: " + name;
            if (text.size() > kQuotingBoxLimit) text.resize(kQuotingBoxLimit);
            plat::message_box(hwnd(), text.c_str(), nullptr, plat::MB_OK);
        }
        if (script.out_of_memory) {
            plat::message_box(hwnd(), "memory allocation failure while loading commands", nullptr, plat::MB_OK);
            // exit_process ends the program without WM_DESTROY, so on_destroy will not free the
            // mouse; it has to be done here first.
            clip_cursor_to_window(true);
            plat::exit_process(1);
        }
        break;
    }
    // Reached after a failed load too, with a script that has no blocks, so the player and
    // on_destroy find a valid if empty script.
    m_script = std::move(script);
    m_player.set_blocks(m_script.blocks);
    // Lowered only when the player has its blocks, so a start message either finds them in place
    // or has been noted in m_start_during_load.
    m_loading = false;
    // The simulator may have found the window while a box of the load was open.
    if (m_start_during_load) m_player.start(m_start_during_load);
    m_start_during_load = 0;
}

void CMainFrame::load_decision_menu() {
    m_menu = read_decision_menu(DECISION_MENU_FILE);
    // Without a menu the tree stays empty, and the button keeps the caption it was created with.
    if (!m_menu.loaded) return;
    plat::set_window_text(m_exit_button, m_menu.close_caption.c_str());
    plat::Htreeitem first = 0;
    for (size_t d = 0; d < m_menu.departments.size(); ++d) {
        const DecisionDepartment& department = m_menu.departments[d];
        // The department's position in the menu is also its image number.
        const int image = static_cast<int>(d);
        const plat::Htreeitem item = m_tree.insert_item(department.name.c_str(), image, image);
        if (!first) first = item;
        const plat::Htreeitem actions = m_tree.insert_item(m_menu.actions_caption.c_str(), 4, 4, item);
        for (const DecisionEntry& entry : department.actions) m_tree.insert_item(entry.text.c_str(), 3, 3, actions);
        const plat::Htreeitem policies = m_tree.insert_item(m_menu.policies_caption.c_str(), 5, 5, item);
        for (const DecisionEntry& entry : department.policies) m_tree.insert_item(entry.text.c_str(), 3, 3, policies);
        m_tree.expand(item, plat::TVE_EXPAND);
        m_tree.expand(actions, plat::TVE_EXPAND);
        m_tree.expand(policies, plat::TVE_EXPAND);
    }
    // Expanding the branches can scroll the tree, so the first department is brought back into
    // view.
    m_tree.ensure_visible(first);
    widen_to_entries();
}

// The browser has no sideways scrolling: it grows until its longest entry shows whole.
void CMainFrame::widen_to_entries() {
    constexpr int32_t kSpare = 4;
    // With entries reaching to 260 and a tree 205 wide inside, this gives 260 + 4 - 205 = 59.
    // Widening the frame by 59 widens the tree by the same amount, because on_size makes the tree
    // the client's width less 10. It must therefore run after the entries are inserted.
    const int32_t short_by = m_tree.entries_right() + kSpare - plat::client_rect(m_tree.hwnd()).right;
    if (short_by <= 0) return;
    const plat::Rect at = plat::window_rect(hwnd());
    plat::set_window_pos(hwnd(), 0, 0, 0, at.width() + short_by, at.height(),
                         plat::SWP_NOMOVE | plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
}

void CMainFrame::place_window() {
    const plat::Rect d = plat::desktop_rect();
    if (m_browser) {
        // On a desktop 1080 high the column is 1080 * 3 / 5 + 10 = 658 high.
        plat::set_window_pos(hwnd(), plat::HWND_TOPMOST, d.left + 5, 140, 215, d.bottom * 3 / 5 + 10, 0);
    } else {
        const plat::Rect area = plat::work_area_rect();
        plat::set_window_pos(hwnd(), plat::HWND_TOPMOST, area.left, area.bottom - kStripHeight, area.width(),
                             kStripHeight, 0);
        keep_inside_work_area();
    }
}

// Works from the client size outwards. Text 300 wide and 40 high needs a client area of 322 by 87,
// unless the buttons or the title need more width; adjust_window_rect_ex then adds the frame for
// the window's current styles. Without text only the buttons' row counts for the height. The
// result depends on m_display_text, so that must be set before anyone asks.
plat::Size CMainFrame::content_size() {
    const plat::Hdc dc = plat::get_dc(hwnd());
    int32_t text_width = 0;
    int32_t text_height = 0;
    for (const DrawnLine& line : measure_display_text(dc, m_display_text)) {
        text_width = std::max(text_width, line.width);
        text_height += line.height;
    }
    plat::release_dc(hwnd(), dc);
    const int32_t title_width = plat::caption_width_needed(plat::get_window_text(hwnd()));
    plat::Rect outer{0, 0, std::max({kButtonsWidth, text_width + kTextRightMargin, title_width}),
                     m_display_text.empty() ? kButtonRowHeight : text_height + kTextBottomMargin};
    plat::adjust_window_rect_ex(&outer, static_cast<uint32_t>(plat::get_window_long(hwnd(), plat::GWL_STYLE)), false,
                                static_cast<uint32_t>(plat::get_window_long(hwnd(), plat::GWL_EXSTYLE)));
    return plat::Size{outer.width(), outer.height()};
}

void CMainFrame::keep_inside_work_area() {
    const plat::Rect area = plat::work_area_rect();
    // Two rectangles are compared: the window as it appears on the screen, with whatever a window
    // manager added, and the window as placed. Their difference is the added frame, which
    // set_window_pos does not count and which must be allowed for below.
    const plat::Rect shown = plat::window_rect_on_screen(hwnd());
    const plat::Rect placed = plat::window_rect(hwnd());
    // A strip put at a place of the script's keeps that place where its text and buttons can
    // still show whole in what is left of the screen's width: it is cut at the right rather
    // than moved over what the script meant to leave free.
    int32_t width = placed.width();
    // Say the area ends at 1000 and a strip 600 wide stands at 500, with no added frame: it is 100
    // over. If its content needs 450, 150 can be spared and it shrinks to 500 in place. If it
    // needs 550, only 50 can be spared, and the remaining 50 become a move to the left. The
    // content is measured only when the strip does stick out.
    if (shown.right > area.right) width -= std::min(shown.right - area.right, std::max(0, width - content_size().cx));
    const int32_t height = std::min(placed.height(), area.height() - (shown.height() - placed.height()));
    const int32_t right = shown.right - (placed.width() - width);
    const int32_t bottom = shown.top + height + (shown.height() - placed.height());
    int32_t dx = 0;
    int32_t dy = 0;
    // The right and bottom edges are dealt with first and the left and top last, so a window too
    // large for the area keeps its top left corner in view.
    if (right > area.right) dx = area.right - right;
    if (shown.left + dx < area.left) dx = area.left - shown.left;
    if (bottom > area.bottom) dy = area.bottom - bottom;
    if (shown.top + dy < area.top) dy = area.top - shown.top;
    if (dx == 0 && dy == 0 && width == placed.width() && height == placed.height()) return;
    plat::set_window_pos(hwnd(), plat::HWND_TOPMOST, placed.left + dx, placed.top + dy, width, height,
                         plat::SWP_NOACTIVATE);
}

// Releasing means widening the confinement to the whole desktop, and it works whatever the
// ClipCursor setting says. Confining asks the setting each time and does nothing when it is 0;
// without an entry it counts as 1.
void CMainFrame::clip_cursor_to_window(bool release) {
    if (m_browser) return;
    if (release) {
        const plat::Rect desktop = plat::desktop_rect();
        plat::clip_cursor(&desktop);
        return;
    }
    if (plat::get_profile_int("General", "ClipCursor", 1) == 0) return;
    const plat::Rect window = plat::window_rect(hwnd());
    plat::clip_cursor(&window);
}

void CMainFrame::release_mouse_at_exit() {
    if (!m_browser) clip_cursor_to_window(true);
}

// In a client area 800 by 127 the strip's Continue covers x 630 to 710 and Exit 715 to 795, both
// from y 100, so there are 5 pixels between them and 5 to the right edge.
void CMainFrame::on_size(int32_t width, int32_t height) {
    plat::move_window(m_continue_button, width - 170, height - 27, kButtonWidth, kButtonHeight);
    plat::move_window(m_tree.hwnd(), 5, 5, width - 10, height - 37);
    if (m_browser) {
        plat::move_window(m_exit_button, 5, height - 27, kButtonWidth, kButtonHeight);
    } else {
        plat::move_window(m_exit_button, width - 85, height - 27, kButtonWidth, kButtonHeight);
    }
    // A new size changes the window's rectangle, so the confinement is renewed as it is after a
    // move.
    if (!m_closing) clip_cursor_to_window(false);
}

void CMainFrame::on_paint() {
    plat::PaintStruct ps;
    const plat::Hdc dc = plat::begin_paint(hwnd(), &ps);
    const plat::Rect client = plat::client_rect(hwnd());
    const int32_t w = client.width();
    const int32_t h = client.height();
    // The grey goes down first over the whole client area; panel, shadow and text are drawn on top
    // of it, so this order matters.
    draw_filled_rect_hdc(dc, 0, 0, static_cast<int16_t>(w), static_cast<int16_t>(h), kGrey, kGrey);
    if (!m_browser) {
        draw_filled_rect(dc, 4, 4, w - 13, h - 40, kPanelYellow, kBlack);
        // The two dark bars touch the panel's right and bottom borders, at W - 10 and H - 37.
        // Starting at 7 where the panel starts at 4, they look like its shadow.
        draw_filled_rect(dc, w - 9, 7, 5, h - 40, kDarkGrey, kDarkGrey);
        draw_filled_rect(dc, 7, h - 36, w - 11, 5, kDarkGrey, kDarkGrey);
        draw_display_text(dc, m_display_text);
    }
    plat::end_paint(hwnd(), &ps);
}

void CMainFrame::on_timer(uint32_t id) {
    // This timer keeps running from tick to tick; it ends when the script shows its first text or
    // the window is destroyed.
    if (id == BOX_WATCH_TIMER) {
        watch_for_simulator_box();
        return;
    }
    if (id != STEP_TIMER) return;
    // The step timer serves for one step only. It is stopped before play_next, because that step
    // may set a new delay through set_step_timer, which a later kill would wipe out.
    plat::kill_timer(hwnd(), STEP_TIMER);
    m_step_timer_running = false;
    m_player.play_next();
}

void CMainFrame::on_tutor_step(plat::WParam what, plat::LParam value) {
    if (what == TUTOR_START) {
        raise();
        // By now a window manager has framed the window: what its frame adds is known.
        if (!m_browser) keep_inside_work_area();
        // Only the low 16 bits carry the simulator's window, so a value of 0x00010042 gives window
        // 0x0042.
        const auto main = static_cast<plat::Hwnd>(value & 0xFFFF);
        if (m_loading) {
            m_start_during_load = main;
        } else {
            m_player.start(main);
        }
        // Checked after the start, since a script may have shown its first text by now and then
        // needs no watch. When the load is still running the text is empty and the watch begins
        // already.
        if (!m_browser && m_display_text.empty()) plat::set_timer(hwnd(), BOX_WATCH_TIMER, BOX_WATCH_MS);
    } else if (what == TUTOR_CONTINUE) {
        // The link hears of the answer before the player goes on, because the player works through
        // this same link.
        m_link.on_answer();
        m_player.continue_after_delay();
    }
}

void CMainFrame::on_continue() {
    // Keys must still reach the frame's Alt+C once the button that had the focus is disabled.
    if (plat::get_focus() == m_continue_button) plat::set_focus(hwnd());
    // Disabled before the step is played: the step may enable Continue again, and doing this
    // afterwards would undo it.
    plat::enable_window(m_continue_button, false);
    m_player.play_next();
}

void CMainFrame::on_exit() {
    m_closing = true;
    plat::destroy_window(hwnd());
}

// Stops both timers and empties the player first, so no further step can be played while the
// window goes. In script mode it then frees the mouse and, if a simulator window is known, passes
// it the script's exit block.
void CMainFrame::on_destroy() {
    plat::kill_timer(hwnd(), STEP_TIMER);
    plat::kill_timer(hwnd(), BOX_WATCH_TIMER);
    m_step_timer_running = false;
    m_player.set_blocks({});
    plat::delete_object(m_button_font);
    plat::delete_object(m_panel_brush);
    m_button_font = 0;
    m_panel_brush = 0;
    if (m_browser) return;
    clip_cursor_to_window(true);
    if (!m_link.main_window()) return;
    // m_script still holds this copy although the player's blocks are gone. Where the script did
    // not end in DoOnExit the copy is merely its last block, so its code is replaced by
    // CMD_UNKNOWN and it is not carried out as an exit command; its text goes along unchanged.
    CommandBlock exit_block = m_script.exit_block;
    if (!m_script.exit_is_do_on_exit) exit_block.code = CMD_UNKNOWN;
    m_link.finish(exit_block);
}

void CMainFrame::on_tree_selected(plat::Htreeitem item) {
    if (!m_link.main_window() || !item) return;
    // The simulator is first asked to close its current window; if that request fails, nothing is
    // posted for this choice.
    if (m_link.hand_over(CommandBlock{CMD_CLOSE_CURRENT_WINDOW, ""}) == HandOverLink::Result::failed) return;
    const std::string chosen = m_tree.get_item_text(item);
    plat::Htreeitem top = item;
    // Climbs from the chosen item to the one without a parent, which is the department. When the
    // department itself was chosen the loop ends at once and top stays the item.
    for (plat::Htreeitem up = m_tree.get_next_item(top, plat::TVGN_PARENT); up;
         up = m_tree.get_next_item(top, plat::TVGN_PARENT)) {
        top = up;
    }
    const std::string department = m_tree.get_item_text(top);
    // The department's command is posted before the entry's. ID_DEPARTMENT_COMMANDS runs parallel
    // to the menu's departments, so their order must agree.
    for (size_t d = 0; d < m_menu.departments.size(); ++d) {
        if (department == m_menu.departments[d].name) m_link.post_command(ID_DEPARTMENT_COMMANDS[d]);
    }
    for (const DecisionDepartment& each : m_menu.departments) {
        if (department != each.name) continue;
        // Entries are found by their text, not by their item. The break leaves one list only: the
        // first match in the actions and the first in the policies each post their command.
        for (const auto* list : {&each.actions, &each.policies}) {
            for (const DecisionEntry& entry : *list) {
                if (entry.text == chosen) {
                    m_link.post_command(static_cast<uint32_t>(entry.id));
                    break;
                }
            }
        }
    }
}

// ---- What the player asks of the window ------------------------------------------------

void CMainFrame::raise() {
    plat::set_window_pos(hwnd(), plat::HWND_TOPMOST, 0, 0, 0, 0,
                         plat::SWP_NOMOVE | plat::SWP_NOSIZE | plat::SWP_NOACTIVATE);
}

void CMainFrame::watch_for_simulator_box() {
    // Until the simulator's window is known there is nothing to look at; the timer goes on and the
    // next tick tries again.
    const plat::Hwnd main = m_link.main_window();
    if (!main) return;
    // A dialog of its own disables the simulator's frame; a message box or a file dialog holds
    // its input without that.
    if (m_display_text == kSimulatorWaits) return;
    // Goes through show_text, because set_display_text would take the notice for the script's own
    // text and stop the watch.
    if (!plat::is_window_enabled(main) || plat::box_holds_input(main)) show_text(kSimulatorWaits);
}

// An empty text clears the panel but leaves the watch running; the first real text ends it, so the
// waiting notice cannot replace what the script says.
void CMainFrame::set_display_text(const std::string& text) {
    // The script speaks from now on.
    if (!text.empty()) plat::kill_timer(hwnd(), BOX_WATCH_TIMER);
    show_text(text);
}

void CMainFrame::show_text(const std::string& text) {
    // Each step shows over whatever the simulator has opened meanwhile.
    if (!text.empty()) raise();
    // Stored before the placement check below, which may measure this text. The repaint is only
    // requested here; on_paint draws the text later from this member.
    m_display_text = text;
    plat::Rect inner = plat::client_rect(hwnd());
    inner.left += 5;
    inner.top += 5;
    inner.right -= 5;
    inner.bottom -= 5;
    plat::invalidate_rect(hwnd(), &inner, true);
    // A window manager frames the window some time after it shows, and may put it elsewhere
    // than asked: each step looks again.
    if (!m_browser && !text.empty()) keep_inside_work_area();
}

void CMainFrame::enable_continue() { plat::enable_window(m_continue_button, true); }

// A new delay replaces one still running, and 0 only cancels it. When the time is up, on_timer
// plays the next step.
void CMainFrame::set_step_timer(uint32_t milliseconds) {
    plat::kill_timer(hwnd(), STEP_TIMER);
    m_step_timer_running = false;
    if (milliseconds == 0) return;
    plat::set_timer(hwnd(), STEP_TIMER, milliseconds);
    m_step_timer_running = true;
}

void CMainFrame::place_for_confirm_continue() {
    // Large enough for its text above the buttons and for its title, at the work area's bottom
    // right corner.
    const plat::Rect area = plat::work_area_rect();
    // The box is sized from the current display text, so the step's text must be set before this
    // call. If 330 by 110 is needed and the work area ends at (1920, 1040), the box goes to (1590,
    // 930).
    const plat::Size needed = content_size();
    const int32_t width = std::max(kConfirmBoxWidth, needed.cx);
    const int32_t height = std::max(kConfirmBoxHeight, needed.cy);
    plat::set_window_pos(hwnd(), plat::HWND_TOPMOST, area.right - width, area.bottom - height, width, height, 0);
    keep_inside_work_area();
}

void CMainFrame::position_wizard(int32_t x_thousandths, int32_t y_thousandths) {
    // An x of -1 brings back the default strip, its size included, and y is then ignored.
    if (x_thousandths == -1) {
        place_window();
    } else {
        const plat::Rect d = plat::desktop_rect();
        // The position is a share of the desktop: 500 on a width of 1920 gives 960, and 900 on a
        // height of 1080 gives 972. The size stays as it is unless keep_inside_work_area has to
        // cut it.
        const auto x = static_cast<int32_t>(static_cast<double>(d.right) * x_thousandths * 0.001);
        const auto y = static_cast<int32_t>(static_cast<double>(d.bottom) * y_thousandths * 0.001);
        plat::set_window_pos(hwnd(), plat::HWND_TOPMOST, x, y, 0, 0, plat::SWP_NOSIZE);
        keep_inside_work_area();
    }
    // A window that is already in place gets no move message, so the confinement is renewed here
    // in any case.
    clip_cursor_to_window(false);
}

}  // namespace tutix
