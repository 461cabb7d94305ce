#pragma once
// Open and save dialogs. The layer's own dialog, application-modal like a message box: it
// lists a folder's subfolders and the files its filter matches (ignoring case), and answers
// the path chosen. The program's current folder never changes, whatever folder the user
// visits.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "plat/types.h"

namespace plat {

// Flags keep their usual numbers; the others are accepted and change nothing.
inline constexpr uint32_t OFN_READONLY = 0x00000001;
inline constexpr uint32_t OFN_OVERWRITEPROMPT = 0x00000002;  // a save confirms replacing a file
inline constexpr uint32_t OFN_HIDEREADONLY = 0x00000004;
inline constexpr uint32_t OFN_NOCHANGEDIR = 0x00000008;
inline constexpr uint32_t OFN_PATHMUSTEXIST = 0x00000800;    // the folder of the name must exist
inline constexpr uint32_t OFN_FILEMUSTEXIST = 0x00001000;    // the file itself must exist

struct FileFilter {
    std::string description;  // "Voska files (*.VKB)"
    std::string patterns;     // "*.VKB;*.VKS": '*' and '?' wildcards, empty entries ignored
};

// Texts and paths are Windows-1252; paths take '/' or '\'.
struct FileDialogRequest {
    Hwnd owner = 0;
    std::string title;                // empty: "Open" or "Save As"
    std::vector<FileFilter> filters;  // the first is chosen at the start; none lists every file
    std::string folder;               // where the dialog starts; empty: the current folder
    std::string name;                 // the file name proposed
    std::string default_extension;    // without the '.'; added to a name whose last part has none
    uint32_t flags = 0;               // OFN_*
    size_t max_length = 260;          // the longest path the caller takes, in bytes
};

// Answers true with the chosen path ('/' separators), false when the user cancelled or the
// path is longer than max_length. A name refused by the flags keeps the dialog open with a
// message box saying why.
bool get_open_file_name(const FileDialogRequest& request, std::string* path);
bool get_save_file_name(const FileDialogRequest& request, std::string* path);

namespace testing {

struct ShownFileDialog {
    bool save = false;
    Hwnd owner = 0;
    std::string title;                // as shown
    std::string folder;               // where it started
    std::vector<std::string> listed;  // what it listed there: folders (ending in '/'), then files
    std::string name;                 // the file name it proposed
};

// On: dialogs are recorded and answered from the queue, never shown. Each queued name acts as
// typed into the name field and confirmed (a folder opens and the next answer is taken); a
// cancel, or an empty queue, cancels.
void set_file_dialogs_scripted(bool on);
void queue_file_dialog_answer(const std::string& typed);
void queue_file_dialog_cancel();
const std::vector<ShownFileDialog>& shown_file_dialogs();
// Forgets the recorded dialogs and empties the queue.
void clear_shown_file_dialogs();

// For dialogs that are shown (scripted mode off): `action` runs inside the next dialog's loop
// once it is open, where the calls below act on it.
void when_file_dialog_opens(std::function<void()> action);
bool file_dialog_open();
// The folder shown and what it lists now (folders ending in '/', then files).
std::string file_dialog_folder();
std::vector<std::string> file_dialog_listing();
// Types into the name field, replacing its text.
bool type_file_dialog_name(const std::string& typed);
// Types into the dialog key by key, as the user does: into the control that has its focus.
bool type_into_file_dialog(const std::string& typed);
// What the name field holds now.
std::string file_dialog_name();
// The height of one listed row and of the room the list shows rows in, in pixels.
struct FileListFit {
    int row_height = 0;
    int room = 0;
};
FileListFit file_dialog_list_fit();
// Chooses the filter at this index of the request's list.
bool choose_file_dialog_filter(int index);
// Double-clicks a listed entry: a folder opens, a file is chosen.
bool activate_file_dialog_entry(const std::string& listed_name);
bool press_file_dialog_ok();
bool press_file_dialog_cancel();

}  // namespace testing
}  // namespace plat
