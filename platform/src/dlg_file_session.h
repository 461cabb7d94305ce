#pragma once
// One run of a file dialog: where it is, and what confirming a name or cancelling makes of it.
// Shared by the shown dialog and the scripted one.
#include <optional>
#include <string>
#include "plat/file_dialog.h"

namespace plat::detail {

class FileDialogSession {
public:
    FileDialogSession(const FileDialogRequest& request, bool save);

    const FileDialogRequest& request() const { return m_request; }
    bool save() const { return m_save; }
    const std::string& title() const { return m_title; }
    const std::string& folder() const { return m_folder; }
    void open_folder(const std::string& folder) { m_folder = folder; }

    // The name field confirmed: a folder opens, a refused name shows why, an accepted one (a
    // replacement confirmed when asked) ends the dialog. Answers whether it ended.
    bool confirm(const std::string& typed);
    void cancel();

    bool finished() const { return m_finished; }
    // The path chosen; none after a cancel.
    const std::optional<std::string>& chosen() const { return m_chosen; }

private:
    FileDialogRequest m_request;
    bool m_save;
    std::string m_title;
    std::string m_folder;
    bool m_finished = false;
    std::optional<std::string> m_chosen;
};

}  // namespace plat::detail
