#pragma once
// The companion's frame: in script mode a topmost strip along the bottom of the desktop with
// the yellow text panel, Continue and Exit, playing the script; in browser mode a column at
// the left with the Decisions tree and Close.
#include <string>
#include "companion/decision_menu.h"
#include "companion/decision_tree.h"
#include "companion/hand_over.h"
#include "companion/script_file.h"
#include "companion/script_player.h"
#include "plat/window.h"

namespace tutix {

class CMainFrame : public plat::FrameWnd, private PlayerHost {
public:
    // An empty tail chooses the Decisions browser; any other is the script's path.
    explicit CMainFrame(std::string command_tail);
    ~CMainFrame() override;

    // Creates the window, titled "App Tutorial" from its first moment; false when that fails.
    bool create();

    plat::LResult window_proc(plat::Uint message, plat::WParam wparam, plat::LParam lparam) override;

    bool browser_mode() const { return m_browser; }
    const std::string& script_path() const { return m_script_path; }
    const Script& script() const { return m_script; }
    const ScriptPlayer& player() const { return m_player; }
    const HandOverLink& link() const { return m_link; }
    const std::string& display_text() const { return m_display_text; }
    const DecisionMenu& decision_menu() const { return m_menu; }
    plat::Hwnd tree() const { return m_tree.hwnd(); }

    // Frees the pointer when the program ends without the window's destruction (WM_QUIT).
    void release_mouse_at_exit();
    // To the top of the windows that stay on top, without taking the keyboard.
    void raise();

private:
    int on_create();
    void on_destroy();
    void on_size(int32_t width, int32_t height);
    void on_paint();
    void on_timer(uint32_t id);
    void on_tutor_step(plat::WParam what, plat::LParam value);
    void on_continue();
    void on_exit();
    void on_tree_selected(plat::Htreeitem item);
    // Before the script's first text: tells the trainee to answer the box the simulator shows.
    void watch_for_simulator_box();
    void show_text(const std::string& text);

    void place_window();
    // The least outer size that shows the display text whole above the buttons, and the title.
    plat::Size content_size();
    // Moves the window, frame and all, into the screen's work area.
    void keep_inside_work_area();
    void clip_cursor_to_window(bool release);
    void create_script_children();
    void create_browser_children();
    void load_command_file();
    void load_decision_menu();
    void widen_to_entries();

    // PlayerHost
    void set_display_text(const std::string& text) override;
    void enable_continue() override;
    void set_step_timer(uint32_t milliseconds) override;
    void place_for_confirm_continue() override;
    void position_wizard(int32_t x_thousandths, int32_t y_thousandths) override;

    const bool m_browser;
    const std::string m_script_path;
    plat::Hfont m_button_font = 0;
    plat::Hbrush m_panel_brush = 0;
    CDecisionTree m_tree;
    plat::Himagelist m_images = 0;
    plat::Hwnd m_exit_button = 0;
    plat::Hwnd m_continue_button = 0;
    std::string m_display_text;
    bool m_step_timer_running = false;
    bool m_closing = false;
    bool m_loading = false;
    plat::Hwnd m_start_during_load = 0;  // a TUTOR_START that came while a box of the load was open
    DecisionMenu m_menu;
    Script m_script;
    HandOverLink m_link;
    ScriptPlayer m_player{*this, m_link};
};

}  // namespace tutix
