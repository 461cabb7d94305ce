#pragma once
// The scenario's background story file: where it is looked for and how its text is read for
// the Background window.
#include <cstddef>
#include <string>

// The most of a story the window shows.
constexpr size_t STORY_TEXT_MAX = 64000;

// Whether the name is one of a help file: it ends in "hlp", in any case.
bool story_is_help_file(const std::string& name);

// The file of a story named `name`: a plain file name only, looked for beside the scenario,
// then in the current folder. Empty when the name has a folder part or no such file exists.
std::string find_story_file(const std::string& name, const std::string& scenario_path);

// The file's lines, each ended by CR LF, the last one too when the file does not end it.
// Above STORY_TEXT_MAX bytes the text ends at the last line end within the limit. False when
// the file cannot be read.
bool read_story_text(const std::string& path, std::string& text);
