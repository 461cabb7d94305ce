#pragma once
// What a file dialog lists and what confirming a typed name does, apart from any window.
#include <string>
#include <string_view>
#include <vector>
#include "plat/file_dialog.h"

namespace plat::detail {

// `name` against ';'-separated patterns with '*' and '?', ignoring ASCII case. "*.*" takes
// every name, dotted or not; no pattern at all takes every name too.
bool matches_patterns(std::string_view name, std::string_view patterns);

// The subfolders (with '/' appended), then the files the patterns take, each group in
// case-blind order; names starting with '.' stay hidden.
std::vector<std::string> list_folder(const std::string& folder, std::string_view patterns);

struct FileChoice {
    enum class Kind { stay, open_folder, refuse, accept };
    Kind kind = Kind::stay;
    std::string path;     // the folder to open or the file chosen
    std::string message;  // why a name is refused
};

// Confirming `typed` in `folder`: a folder opens; otherwise the default extension is added to
// a last part without '.', a file that exists under that name in other letter case is taken
// as it is spelt, and the flags may refuse the name.
FileChoice judge_typed_name(const FileDialogRequest& request, const std::string& folder, const std::string& typed);

// The request's start folder when it exists, else the current folder.
std::string start_folder(const FileDialogRequest& request);
std::string shown_title(const FileDialogRequest& request, bool save);
// Asked before a save replaces an existing file under OFN_OVERWRITEPROMPT.
bool needs_replace_confirmation(const FileDialogRequest& request, bool save, const std::string& path);
std::string replace_question(const std::string& path);

}  // namespace plat::detail
