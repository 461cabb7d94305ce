#pragma once
// Whole-file tests and copies. The tests and copies open files denying sharing, so a file
// that another open holds that way (a state file being written) counts as not there.
#include <cstdint>
#include <string_view>

// True when the file can be opened for reading with sharing denied (it is closed again).
// Otherwise, when ask is set, the box "File %s not exist" captioned "File not exist".
bool file_exists(std::string_view path, bool ask);

// The same test without a box.
bool file_can_open(std::string_view path);

// The file's length in bytes; -1 when it cannot be opened.
int64_t file_length(std::string_view path);

// Copies the source, byte for byte, into a destination created or emptied for writing, both
// opened with sharing denied, in chunks of at most 10,000 bytes. True only when every byte
// arrived (an empty file included); false when either file cannot be opened or a chunk
// comes short.
bool copy_file_binary(std::string_view source, std::string_view destination);

// The same copy answering 1 or 0.
int copy_file(std::string_view source, std::string_view destination);

// True when the path names a folder that could be made the current folder. The current
// folder is never changed.
bool folder_exists(std::string_view path);

// Component registration does not exist on this system: always false. With report set,
// "Failed to load DLL '%s' (#27.02)." captioned "Register Vosk Component" is shown.
bool register_component(std::string_view library_path, bool report);
