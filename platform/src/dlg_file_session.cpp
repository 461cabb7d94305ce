/*
 * Holds the state of one dialog run, the folder it is in and how it ended, and lets the file rules
 * decide what a typed name does to that state.
 */
#include "dlg_file_session.h"

#include "dlg_file_rules.h"
#include "plat/msgbox.h"

namespace plat::detail {

FileDialogSession::FileDialogSession(const FileDialogRequest& request, bool save)
    : m_request(request), m_save(save), m_title(shown_title(request, save)), m_folder(start_folder(request)) {}

bool FileDialogSession::confirm(const std::string& typed) {
    // A finished run keeps its result: confirming again judges no name and shows no box.
    if (m_finished) return true;
    const FileChoice choice = judge_typed_name(m_request, m_folder, typed);
    switch (choice.kind) {
    case FileChoice::Kind::stay: return false;
    case FileChoice::Kind::open_folder: m_folder = choice.path; return false;
    case FileChoice::Kind::refuse:
        message_box(m_request.owner, choice.message.c_str(), m_title.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    case FileChoice::Kind::accept: break;
    }
    // Asked before any state changes, so anything but Yes leaves the dialog open in the same
    // folder.
    if (needs_replace_confirmation(m_request, m_save, choice.path) &&
        message_box(m_request.owner, replace_question(choice.path).c_str(), m_title.c_str(),
                    MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
        return false;
    }
    m_finished = true;
    m_chosen = choice.path;
    return true;
}

void FileDialogSession::cancel() {
    m_finished = true;
    m_chosen.reset();
}

}  // namespace plat::detail
