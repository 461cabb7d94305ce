/*
 * Decides what a file dialog lists and what a typed name means. Listing filters files by wildcard
 * patterns, while typed text is turned into a full path that is opened as a folder, refused with a
 * message or accepted. An accepted path already has its default extension and the spelling found
 * on disk, so the replace check looks at the very file that a save would hit. Nothing is
 * remembered between calls: the disk is read each time, and an answer holds only for that moment.
 */
#include "dlg_file_rules.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "ascii_case.h"
#include "dlg_layer_message.h"
#include "qt_text.h"

namespace plat::detail {
namespace {

// Only A to Z change. Other bytes stay as they are, whatever the locale, so accented letters in
// different case do not match.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Each star first matches nothing and takes one more character after each mismatch; only the
// latest star needs retrying. With "a.b.c" and "*.c", the star grows over "a", the match fails at
// "b" after the first dot, and the star grows on to "a.b", after which ".c" fits.
bool wildcard_match(std::string_view name, std::string_view pattern) {
    size_t n = 0;
    size_t p = 0;
    size_t star = std::string_view::npos;
    size_t resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Trailing stars may match nothing; any other pattern left over means that the name was too
    // short.
    return p == pattern.size();
}

// Names that differ only in case fall back to byte order, so "A.txt" comes before "a.txt" and the
// sorted order does not depend on the order in which the disk returned them.
bool case_blind_less(const std::string& a, const std::string& b) {
    const auto by_lower = [](char x, char y) { return lower(x) < lower(y); };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), by_lower)) return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), by_lower)) return false;
    return a < b;
}

std::string with_forward_slashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// Text of only spaces and tabs gives an empty string; blanks inside a name are kept.
std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The file as it exists: the name itself when it does, else the first name of its folder in
// sorted order that differs only in ASCII letter case, so that a name typed in other case
// chooses (and a save replaces) the file the trainee sees listed; else the name unchanged.
QString existing_spelling(const QString& full) {
    const QFileInfo file(full);
    if (file.exists()) return full;
    const QDir folder = file.dir();
    const std::string wanted = from_qstring(file.fileName());
    std::vector<std::string> matches;
    // Hidden entries count here, although list_folder leaves them out. Sorting is not needed,
    // since the smallest match is picked below.
    for (const QString& entry : folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::NoSort)) {
        const std::string name = from_qstring(entry);
        if (equal_ignoring_ascii_case(name, wanted)) matches.push_back(name);
    }
    if (matches.empty()) return full;
    // Byte order puts capitals first: typing "data.txt" beside "DATA.txt" and "Data.txt" chooses
    // "DATA.txt".
    return folder.filePath(to_qstring(*std::min_element(matches.begin(), matches.end())));
}

}  // namespace

// Patterns are separated by semicolons, and one match is enough: "*.txt;*.log" takes both kinds.
// Empty pieces are skipped, and a list without a real pattern matches every name. "*.*" is tested
// by itself because the wildcard match would demand a dot and drop a name such as "README".
bool matches_patterns(std::string_view name, std::string_view patterns) {
    bool any_pattern = false;
    while (true) {
        const size_t end = patterns.find(';');
        const std::string_view pattern = patterns.substr(0, end);
        if (!pattern.empty()) {
            any_pattern = true;
            if (pattern == "*.*" || wildcard_match(name, pattern)) return true;
        }
        if (end == std::string_view::npos) break;
        patterns.remove_prefix(end + 1);
    }
    return !any_pattern;
}

std::vector<std::string> list_folder(const std::string& folder, std::string_view patterns) {
    std::vector<std::string> folders;
    std::vector<std::string> files;
    const QDir dir(to_qstring(folder));
    for (const QFileInfo& entry : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::NoSort)) {
        const std::string name = from_qstring(entry.fileName());
        // Folders skip the patterns, so a filter never hides the way to other folders.
        if (entry.isDir()) {
            folders.push_back(name);
        } else if (matches_patterns(name, patterns)) {
            files.push_back(name);
        }
    }
    std::sort(folders.begin(), folders.end(), case_blind_less);
    std::sort(files.begin(), files.end(), case_blind_less);
    std::vector<std::string> listed;
    // The slash marks folders in the listing and is added after sorting, so it does not affect
    // their order.
    for (const std::string& f : folders) listed.push_back(f + "/");
    listed.insert(listed.end(), files.begin(), files.end());
    return listed;
}

FileChoice judge_typed_name(const FileDialogRequest& request, const std::string& folder, const std::string& typed) {
    const std::string name = with_forward_slashes(trimmed(typed));
    if (name.empty()) return {};
    // A name that starts with a slash stands alone; any other is taken from the current folder. In
    // /data, typing ..\old gives /data/../old, which cleanPath shortens to /old.
    const QString joined = name.front() == '/' ? to_qstring(name) : to_qstring(folder) + QLatin1Char('/') + to_qstring(name);
    QString full = QDir::cleanPath(joined);
    // This comes before the extension is added, so typing the name of an existing folder opens it
    // instead of naming a file such as "reports.txt".
    if (QFileInfo(full).isDir()) return {FileChoice::Kind::open_folder, from_qstring(full), {}};

    const QString last = full.mid(full.lastIndexOf(QLatin1Char('/')) + 1);
    // Any dot in the last part counts as an extension: with "txt" as default, "report" becomes
    // "report.txt" but "report.v2" stays.
    if (!request.default_extension.empty() && !last.contains(QLatin1Char('.'))) {
        full += QLatin1Char('.') + to_qstring(request.default_extension);
    }
    // The search for another spelling has to follow the extension, because the file on disk
    // carries it.
    full = existing_spelling(full);
    const std::string path = from_qstring(full);
    const QFileInfo file(full);
    // A file that must exist needs its folder too.
    if ((request.flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !QFileInfo(file.absolutePath()).isDir()) {
        return {FileChoice::Kind::refuse, path,
                layer_message("The folder %1 does not exist.", from_qstring(file.absolutePath()))};
    }
    // A plain existence test would not do, since isFile also turns down entries that are not
    // files.
    if ((request.flags & OFN_FILEMUSTEXIST) && !file.isFile()) {
        return {FileChoice::Kind::refuse, path, layer_message("The file %1 does not exist.", path)};
    }
    return {FileChoice::Kind::accept, path, {}};
}

// An empty folder, or one that does not exist, falls back to the process's current folder.
std::string start_folder(const FileDialogRequest& request) {
    const QString asked = to_qstring(with_forward_slashes(request.folder));
    if (!request.folder.empty() && QFileInfo(asked).isDir()) return from_qstring(QDir::cleanPath(QDir(asked).absolutePath()));
    return from_qstring(QDir::currentPath());
}

// A title from the request is shown unchanged; only the defaults go through layer_message.
std::string shown_title(const FileDialogRequest& request, bool save) {
    if (!request.title.empty()) return request.title;
    return layer_message(save ? "Save As" : "Open");
}

// An open dialog never asks, and a save asks only if the request has the flag and the path exists
// now.
bool needs_replace_confirmation(const FileDialogRequest& request, bool save, const std::string& path) {
    return save && (request.flags & OFN_OVERWRITEPROMPT) && QFileInfo(to_qstring(path)).exists();
}

std::string replace_question(const std::string& path) {
    return layer_message("The file %1 exists already.\nReplace it?", path);
}

}  // namespace plat::detail
