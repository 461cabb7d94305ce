#pragma once
// Cutting paths and names apart. Both '/' and '\' separate folders; every cut at a dot looks
// at the last path component only, so a dotted folder ("runs.v2/demo.VKB") never swallows
// the file's name.
#include <string>
#include <string_view>

// The text cut at the first '.' of its last component ("runs.v2/demo.VKB" -> "runs.v2/demo").
std::string name_before_dot(std::string_view text);

// What follows the first '.' of the last component; empty when it has none.
std::string extension_after_dot(std::string_view name);

// Cuts the text in place at the last '.' of its last component.
void cut_extension(std::string& text);

// Cuts the path in place at its last separator, leaving the folder; no separator, no change.
void cut_at_last_backslash(std::string& path);

// The part after the last separator; the whole text when there is none.
std::string file_name_of(std::string_view path);

// A copy of the path cut at its last separator; the whole text when there is none.
std::string folder_of(std::string_view path);
