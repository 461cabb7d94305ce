#pragma once
// The application object, the loop and idle processing.
#include <cstdint>
#include <functional>
#include "plat/msgmap.h"
#include "plat/types.h"

namespace plat {

// Which slot range this program's window handles use; the other range belongs to the
// companion program.
enum class HandleRange { simulator, companion };

// Brings the layer up once, on the thread that will run everything: the desktop connection,
// the program's name (which also names its profile file) and its handle range.
void init_platform(int& argc, char** argv, const char* program_name,
                   HandleRange range = HandleRange::simulator);
const char* program_name();

class App : public CmdTarget {
public:
    App();
    ~App() override;
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    virtual bool init_instance() { return true; }
    // Answers the process exit code; by default the quit code.
    virtual int exit_instance();
    // The outermost loop: serves messages and idle passes until a quit; then exit_instance.
    virtual int run();
    // One bounded piece of work when nothing waits, at modal depth 0. `count` is 0 after a
    // message and rises with each call; answer false to wait for the next message.
    virtual bool on_idle(int32_t count);
    // After a pass that answered false: the longest wait, in milliseconds, before the next
    // pass comes even though no message has; 0 waits for the next message however long.
    // Asked after every such pass. A wake is no message: `count` goes on rising.
    virtual uint32_t idle_wake_after_ms() const { return 0; }
    // A message posted to window 0.
    virtual void on_thread_message(Uint message, WParam wparam, LParam lparam);

    // The main window: destroying it ends the outermost loop.
    void set_main_window(Hwnd hwnd) { m_main_window = hwnd; }
    Hwnd main_window() const { return m_main_window; }
    int quit_code() const { return m_quit_code; }

protected:
    MSGMAP_DECLARE()

private:
    friend struct AppAccess;
    Hwnd m_main_window = 0;
    int m_quit_code = 0;
};

// The application object, or null.
App* app();

// Ends the outermost loop with `code`; a nested loop meeting the quit ends first and leaves
// it for the loops outside.
void post_quit_message(int code);

// Pumps messages and idle passes until `condition` answers true (checked after each message
// and idle pass) or a quit arrives (answers false; the quit stays for the loops outside).
bool run_until(const std::function<bool()>& condition);

// Runs `work` from the outermost loop once every nested loop has returned and nothing of
// the program is running (no handler, no idle pass on the stack).
void defer_to_outer_loop(std::function<void()> work);

namespace testing {
// Serves what waits now without blocking: queued messages, deferred work, due timers and
// paints (no idle pass). A quit met here stays pending for the next loop.
void process_pending();
// Forgets a quit that no loop has taken.
void clear_pending_quit();
}  // namespace testing

}  // namespace plat
