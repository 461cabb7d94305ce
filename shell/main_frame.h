#pragma once
// The main frame: the top-level window with the menu bar, the accelerators and the main view
// as its client. It routes department menu items to the current department, keeps every
// session command inert while no session is open, and decides whether the program may close.
#include <cstdint>
#include <string>

#include "controls/frame_link.h"
#include "plat/window.h"

class CVoskView;

class CMainFrame : public plat::FrameWnd, public FrameLink {
public:
    CMainFrame() = default;
    ~CMainFrame() override;

    // Creates the frame window, hidden until its creation shows it.
    bool Create(const char* title);
    void set_view(CVoskView* view) { m_view = view; }
    CVoskView* view() const { return m_view; }

    // Destroys the current bar, loads menu 2 (no session) or 3 (a session), translates it and
    // takes out what this installation cannot offer.
    void LoadMenuBar(int32_t menu_id);
    int32_t menu_bar_id() const { return m_menu_id; }
    // Every title, and the items of the first and the last popup, through the translation.
    void TranslateMenuBar();
    // Without "guide1.cmd" in the current folder the guided runs go; in the scenario-list mode
    // the tutorial is chosen in the Open dialog, so its menu item goes from bar 2.
    void ApplyMenuRemovals();

    // ---- FrameLink and the toolbar tips' host ----------------------------------------------
    plat::Rect screen_rect() const override { return plat::window_rect(hwnd()); }
    bool hiding_tip() const override { return m_hiding_tip; }
    void set_hiding_tip(bool hiding) override { m_hiding_tip = hiding; }
    void update_at_once() override;
    DialogRegistry& dialogs() override { return m_dialogs; }

    // Stops the timer of a companion walk that runs, keeping where the walk stands.
    void StopWalkTimer();
    bool walk_running() const { return m_walk_mode != WalkMode::none; }

    bool on_cmd_msg(plat::CmdRequest& request) override;
    bool on_command(plat::WParam wparam, plat::LParam lparam) override;

protected:
    plat::LResult OnCreate(plat::WParam wparam, plat::LParam lparam);
    plat::LResult OnSize(plat::WParam wparam, plat::LParam lparam);
    void OnClose();
    void OnDestroy();
    void OnAppExit();
    // Ends the guided-run companion when it runs.
    virtual void QuitCompanion();
    // What the companion hands over, and the walks it asks for (timer 1).
    plat::LResult OnTutorCommand(plat::WParam wparam, plat::LParam lparam);
    plat::LResult OnProgramQuery(plat::WParam wparam, plat::LParam lparam);
    plat::LResult OnTimer(plat::WParam wparam, plat::LParam lparam);

    MSGMAP_DECLARE()

private:
    bool SessionGateCloses(uint32_t id) const;
    plat::LResult StartMenuWalk(const std::string& text);
    plat::LResult StartComboWalk(const std::string& text);
    void EndWalk();
    void PostDownKey();

    enum class WalkMode { none, menu, combo };
    WalkMode m_walk_mode = WalkMode::none;
    plat::Hwnd m_walk_combo = 0;
    int32_t m_walk_count = 0;
    int32_t m_walk_steps = 0;
    uint32_t m_walk_command = 0;
    // The controls stop reaching a frame that is going.
    void ForgetAsHost();

    CVoskView* m_view = nullptr;
    int32_t m_menu_id = 0;
    bool m_hiding_tip = false;
    DialogRegistry m_dialogs;
};

// F6 in the frame asks the view for the Change seed command; every message then goes on to the
// frame's own procedure.
plat::LResult ChangeSeedKeyProc(plat::Hwnd hwnd, plat::Uint message, plat::WParam wparam, plat::LParam lparam);
