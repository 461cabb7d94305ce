// Open and save dialogs: recorded always, answered from a test's queue in scripted mode,
// otherwise shown application-modal in a nested loop.
#include "plat/file_dialog.h"

#include <QTimer>
#include <deque>
#include <optional>

#include "dlg_file_rules.h"
#include "dlg_file_session.h"
#include "dlg_file_window.h"
#include "modal_loop.h"
#include "qt_text.h"
#include "window_owner.h"

namespace plat {
namespace {

// This state is shared by all file dialogs. The window pointers do not own anything: they point to
// locals of run_shown, which adds and removes them.
struct FileDialogState {
    bool scripted = false;
    std::deque<std::optional<std::string>> answers;  // none: cancel
    std::vector<testing::ShownFileDialog> shown;
    std::vector<std::function<void()>> open_actions;
    std::vector<detail::FileDialogWindow*> open_windows;  // innermost last
};

FileDialogState& state() {
    static FileDialogState s;
    return s;
}

// One answer need not finish the session, so answers are taken until it does. An empty queue
// cancels, which guarantees an end, and answers left over wait for the next dialog.
void answer_from_queue(detail::FileDialogSession& session) {
    while (!session.finished()) {
        if (state().answers.empty()) {
            session.cancel();
            return;
        }
        const std::optional<std::string> answer = state().answers.front();
        state().answers.pop_front();
        if (answer) {
            session.confirm(*answer);
        } else {
            session.cancel();
        }
    }
}

void run_shown(detail::FileDialogSession& session) {
    detail::FileDialogWindow window(session);
    window.adjustSize();
    detail::set_owner_hint(&window, session.request().owner);
    window.show();
    window.activateWindow();
    const detail::ModalInputScope only_the_dialog(0, &window);
    // The window is listed only while its loop runs. A file dialog opened from within that loop
    // goes on top, and the testing functions then reach that inner one.
    state().open_windows.push_back(&window);
    std::vector<std::function<void()>> actions;
    // Swapping empties the shared list first, so each action runs for one dialog only, and an
    // action added while this one is open waits for the next.
    actions.swap(state().open_actions);
    // A zero timer fires once the loop below handles events, when the window is already up. With
    // the window as context, Qt drops an action still pending when the window is destroyed.
    for (std::function<void()>& action : actions) QTimer::singleShot(0, &window, std::move(action));
    detail::run_modal_loop([&session] { return session.finished(); });
    state().open_windows.pop_back();
    // A quit ended the loop: the dialog counts as cancelled.
    if (!session.finished()) session.cancel();
}

// Both modes record the dialog before it is answered, so the record shows the folder, listing and
// name it opened with, not where the user went later. The listing uses the first filter, or no
// pattern if there are none.
bool run_file_dialog(const FileDialogRequest& request, bool save, std::string* path) {
    detail::FileDialogSession session(request, save);
    const std::string first_patterns = request.filters.empty() ? std::string() : request.filters.front().patterns;
    state().shown.push_back(testing::ShownFileDialog{save, request.owner, session.title(), session.folder(),
                                                      detail::list_folder(session.folder(), first_patterns),
                                                      request.name});
    if (state().scripted) {
        answer_from_queue(session);
    } else {
        run_shown(session);
    }
    const std::optional<std::string>& chosen = session.chosen();
    // A path longer than max_length is reported like a cancel, and *path keeps its old value: with
    // a limit of 260, a path of size 260 passes and one of 261 does not.
    if (!chosen || chosen->size() > request.max_length) return false;
    if (path) *path = *chosen;
    return true;
}

// The innermost dialog, or null when none is open; the testing functions turn null into false or
// an empty result.
detail::FileDialogWindow* open_window() {
    return state().open_windows.empty() ? nullptr : state().open_windows.back();
}

}  // namespace

bool get_open_file_name(const FileDialogRequest& request, std::string* path) {
    return run_file_dialog(request, false, path);
}

bool get_save_file_name(const FileDialogRequest& request, std::string* path) {
    return run_file_dialog(request, true, path);
}

namespace testing {

// Switching modes leaves queued answers and actions in place.
void set_file_dialogs_scripted(bool on) { state().scripted = on; }

void queue_file_dialog_answer(const std::string& typed) { state().answers.emplace_back(typed); }

// An empty optional stands for cancel, which keeps it apart from an answer with empty text.
void queue_file_dialog_cancel() { state().answers.emplace_back(std::nullopt); }

// The reference is to the live list, so later dialogs add to it and clearing empties it.
const std::vector<ShownFileDialog>& shown_file_dialogs() { return state().shown; }

// Queued answers go too, but actions waiting for a dialog to open stay.
void clear_shown_file_dialogs() {
    state().shown.clear();
    state().answers.clear();
}

// The action waits for the next dialog shown in a window; scripted dialogs never take it.
void when_file_dialog_opens(std::function<void()> action) { state().open_actions.push_back(std::move(action)); }

bool file_dialog_open() { return open_window() != nullptr; }

std::string file_dialog_folder() {
    detail::FileDialogWindow* w = open_window();
    return w ? w->folder() : std::string();
}

std::vector<std::string> file_dialog_listing() {
    detail::FileDialogWindow* w = open_window();
    return w ? w->listing() : std::vector<std::string>();
}

bool type_file_dialog_name(const std::string& typed) {
    detail::FileDialogWindow* w = open_window();
    if (!w) return false;
    w->type_name(to_qstring(typed));
    return true;
}

bool type_into_file_dialog(const std::string& typed) {
    detail::FileDialogWindow* w = open_window();
    if (!w) return false;
    w->type_keys(to_qstring(typed));
    return true;
}

std::string file_dialog_name() {
    detail::FileDialogWindow* w = open_window();
    return w ? from_qstring(w->name()) : std::string();
}

FileListFit file_dialog_list_fit() {
    detail::FileDialogWindow* w = open_window();
    return w ? FileListFit{w->row_height(), w->list_room()} : FileListFit{};
}

// False means either that no dialog is open or that the window did not take the choice.
bool choose_file_dialog_filter(int index) {
    detail::FileDialogWindow* w = open_window();
    return w && w->choose_filter(index);
}

bool activate_file_dialog_entry(const std::string& listed_name) {
    detail::FileDialogWindow* w = open_window();
    return w && w->activate(listed_name);
}

bool press_file_dialog_ok() {
    detail::FileDialogWindow* w = open_window();
    if (!w) return false;
    w->press_ok();
    return true;
}

bool press_file_dialog_cancel() {
    detail::FileDialogWindow* w = open_window();
    if (!w) return false;
    w->press_cancel();
    return true;
}

}  // namespace testing
}  // namespace plat
