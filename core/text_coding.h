#pragma once
// Coded text data files: every byte replaced through a fixed 256-entry substitution of our
// own and back. The substitution keeps 0, the line feed, CR, Ctrl-Z, '[', ']' and '^' as
// they are (so line reads, the old text-mode normalisation and the section index work on a
// coded file unchanged) and sends every letter to a byte of 128 or more.
#include <cstdint>
#include <string>
#include <string_view>

// Codes / decodes every byte of the text in place.
void code_line(std::string& text);
void decode_line(std::string& text);

// Decodes n bytes in place (nothing for n below 1).
void decode_buffer(char* bytes, int16_t n);

// The byte that b codes to, and back.
uint8_t code_byte(uint8_t b);
uint8_t decode_byte(uint8_t b);

// True when the file's first line, read up to 99 characters, holds before its last character
// a byte that is neither the line feed nor one of ' ' to 'z'. False for a missing file or a
// first line shorter than 2 characters.
bool is_coded_file(std::string_view path);
// The same test on a text already read: its first line of up to 99 characters.
bool is_coded_text(std::string_view text);

// The "File Coding" tool: codes (or decodes) the text file in place, through a temporary file
// beside it named after the file up to its first '.', plus ".tmp" (left behind). Reports in
// boxes captioned "File Coding"; with announce set, success is shown too. True when the file
// was rewritten.
bool code_file(std::string_view path, bool announce);
bool uncode_file(std::string_view path, bool announce);
