/*
 * Cuts file names, extensions and folders out of path texts by position alone. The dot cuts share
 * one helper that looks only inside the last component, and the separator cuts share another that
 * accepts either slash.
 */
#include "core/path_text.h"

#include "core/file_io.h"

namespace {

// Index of the first '.' (or last, when `last` is set) inside the last component; npos when
// the component has none.
size_t dot_in_last_component(std::string_view text, bool last) {
    const size_t start = last_component_start(text);
    const std::string_view component = text.substr(start);
    const size_t dot = last ? component.rfind('.') : component.find('.');
    // The find is relative to the component, so start is added back: in "runs.v2/demo.VKB" start
    // is 8, the dot is at 4, and 12 is returned. A miss passes through unshifted, as callers test
    // for npos.
    return dot == std::string_view::npos ? dot : start + dot;
}

size_t last_separator(std::string_view path) {
    return path.find_last_of("/\\");
}

}  // namespace

std::string name_before_dot(std::string_view text) {
    // With no dot, npos as the length keeps the whole text.
    return std::string(text.substr(0, dot_in_last_component(text, false)));
}

std::string extension_after_dot(std::string_view name) {
    const size_t dot = dot_in_last_component(name, false);
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot + 1));
}

void cut_extension(std::string& text) {
    const size_t dot = dot_in_last_component(text, true);
    if (dot != std::string::npos) {
        text.erase(dot);
    }
}

void cut_at_last_backslash(std::string& path) {
    const size_t sep = last_separator(path);
    if (sep != std::string::npos) {
        path.erase(sep);
    }
}

std::string file_name_of(std::string_view path) {
    const size_t sep = last_separator(path);
    return std::string(sep == std::string_view::npos ? path : path.substr(sep + 1));
}

std::string folder_of(std::string_view path) {
    std::string folder(path);
    cut_at_last_backslash(folder);
    return folder;
}
