#pragma once
// The application object: starts the frame and the main view, hands idle passes to the
// simulation, and answers `active_view` once start-up has finished.
#include <cstdint>
#include <memory>

#include "plat/app.h"

class CMainFrame;
class CVoskView;

class CVoskApp : public plat::App {
public:
    CVoskApp();
    ~CVoskApp() override;

    bool init_instance() override;
    // One simulation step per pass while a session runs; always asks for the next pass.
    bool on_idle(int32_t count) override;

    CMainFrame* frame() const { return m_frame.get(); }
    CVoskView* view() const { return m_view.get(); }

protected:
    void OnAppAbout();

    MSGMAP_DECLARE()

private:
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<CVoskView> m_view;
};

// The main view from the end of start-up on; null before.
CVoskView* active_view();
