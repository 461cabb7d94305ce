#pragma once
// Choosing the scenario of a new session: the Open Session file dialog, the check that the
// chosen file can be read, and the path of an entry of the configured scenario list.
#include <string>

#include "plat/types.h"

// The current folder becomes the program's folder, where the Open dialog starts and where
// "current folder" files are looked for.
void enter_program_folder();

// The "Open Session" dialog over Voska files in the current folder; the file must exist.
// False, the path emptied, when cancelled.
bool browse_session_file(plat::Hwnd owner, std::string& path);

// Whether the file can be opened for reading; when not, the box "Unable to open file: <path>"
// captioned "Open Session" says so.
bool test_open(plat::Hwnd owner, const std::string& path);

// The box refusing a scenario that cannot be loaded: the file, then the reader's cause.
void refuse_scenario(plat::Hwnd owner, const std::string& path, const std::string& cause);

// A scenario-list entry names its file by the part after its last '\' (or '/'); the file is
// taken from the program's folder.
std::string scenario_list_path(const std::string& program_folder, const std::string& entry);
