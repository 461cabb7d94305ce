#pragma once
// The companion's application: its mode comes from the command-line tail; it shows its one
// frame and runs until the frame goes or the simulator posts WM_QUIT.
#include <memory>
#include <string>
#include "companion/main_frame.h"
#include "plat/app.h"

namespace tutix {

class CTutixApp : public plat::App {
public:
    explicit CTutixApp(std::string command_tail) : m_command_tail(std::move(command_tail)) {}

    bool init_instance() override;
    int exit_instance() override;

    CMainFrame* frame() const { return m_frame.get(); }

private:
    std::string m_command_tail;
    std::unique_ptr<CMainFrame> m_frame;
    plat::Haccel m_accelerators = 0;
};

// The command line's tail taken whole, in Windows-1252; empty without one.
std::string command_tail(int argc, char** argv);

}  // namespace tutix
