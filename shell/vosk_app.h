#pragma once
// The application object: starts the frame and the main view, hands idle passes to the
// simulation, and answers `active_view` once start-up has finished.
#include <cstdint>
#include <memory>

#include "plat/app.h"

class CMainFrame;
class CVoskView;

// The bitmap every window of the program shows as its icon.
inline constexpr int32_t kProgramIconBitmap = 128;

class CVoskApp : public plat::App {
public:
    CVoskApp();
    ~CVoskApp() override;

    bool init_instance() override;
    // One simulation step per pass while a session runs, and the timer pane's countdown. Asks
    // for the next pass at once only while the run runs: otherwise the loop sleeps until a
    // message comes, or, with a session counting down, until the countdown is due again.
    bool on_idle(int32_t count) override;
    uint32_t idle_wake_after_ms() const override;

    // The countdown takes whole seconds off the computer's clock: a pass this often shows each
    // second's figure as it comes, at most this late.
    static constexpr uint32_t kCountdownWakeMs = 250;

    CMainFrame* frame() const { return m_frame.get(); }
    CVoskView* view() const { return m_view.get(); }

protected:
    void OnAppAbout();
    // The main view the start makes.
    virtual std::unique_ptr<CVoskView> make_view();

    MSGMAP_DECLARE()

private:
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<CVoskView> m_view;
};

// The main view from the end of start-up on; null before.
CVoskView* active_view();
