#pragma once
// Ending or starting a session safely. A department may have a dialog open, or a step may be
// running, when the trainee (or the companion) asks for a new session; destroying the views
// then would return into a destroyed department. Such a change closes the registered dialogs,
// the latest first, and runs from the main loop once every loop has unwound. The session
// number, raised at every end, lets department code check after a modal call that its session
// still exists.
#include <cstdint>
#include <functional>

class DialogRegistry;

class SessionChangeGate {
public:
    // Runs the change now when nothing is on the stack; otherwise asks the dialogs to close
    // and runs it later from the main loop. Answers true when it ran at once.
    bool Request(DialogRegistry& dialogs, bool step_running, std::function<void()> change);
    // A change is waiting for the loops to unwind.
    bool Pending() const { return m_pending; }

    // Called by the session's end.
    void SessionEnded() { ++m_session_number; }
    uint32_t SessionNumber() const { return m_session_number; }

private:
    uint32_t m_session_number = 0;
    bool m_pending = false;
};
