#pragma once
// Translation of every shown text through the language file "vosk.lng" beside the program,
// the interface font it names, and the translator's collecting mode that appends every new
// text to that file.
#include <cstdint>
#include <string>
#include <string_view>

#include "plat/types.h"

// Longest source text and translation an entry keeps; longer ones are cut.
constexpr size_t LANGUAGE_TEXT_MAX = 150;

struct LanguageEntry {
    char source[LANGUAGE_TEXT_MAX + 1];
    char translation[LANGUAGE_TEXT_MAX + 1];
};

// Empties the table (buckets, font face, count), keeping its memory.
void reset_language_table();

// mode 1 collects, 0 translates, -1 keeps the current mode. Releases and empties the table,
// then reads the language file. 0 when the file does not exist (the table stays empty),
// else 1.
int load_language_file(int mode);

// A zero-filled entry added at the end of the bucket of that first byte; null after the box
// "Out of memory" captioned "Lang" when the bucket cannot grow (it stays as it was).
LanguageEntry* add_language_entry(uint8_t first_byte);

// The text to show: its first non-empty translation, or the text itself. In the collecting
// mode the text is collected and returned unchanged.
std::string translate_text(std::string_view text);

// The face the language file names, or default_face when it names none.
std::string language_font(std::string_view default_face);

// When the table holds an entry: every STATIC or BUTTON child of the window, at any depth,
// gets the translation of its text (read up to 199 characters) where it differs. The
// window's own caption is left to its owner.
void translate_dialog(plat::Hwnd window);

// In the collecting mode's way: a new text is appended to the language file as a line of its
// own and entered with itself as its translation, so it is collected once. Texts starting
// with 'X', a digit or a byte of 128 or more, and texts holding a line break or '=' (which
// would break the file's lines) are not collected.
void collect_text(std::string_view text);

// A message box whose caption, then text, pass through translate_text. A null caption shows
// the application's title.
int message_box_tr(plat::Hwnd owner, const char* text, const char* caption, uint32_t type);

// Entries in the whole table.
int32_t language_entry_count();

// The language file: by default "vosk.lng" in the program's folder; a test may point
// elsewhere (an empty path restores the default).
void set_language_file_path(std::string_view path);
std::string language_file_path();
