#pragma once
// Texts made of fields parted by one separator character; fields are numbered from 1.
#include <string>
#include <string_view>

// Index of the first character of field n; -1 when the text holds no character at which
// field n would start (n below 1, too few separators, or field n empty at the very end).
int field_position(std::string_view text, int n, char separator);

// Field n into out and 1; out empty and 0 when there is no field n. An empty field inside
// the text gives an empty out and 1.
int get_field(std::string_view text, int n, std::string& out, char separator);

// 0 for an empty text, else the number of separators + 1.
int count_fields(std::string_view text, char separator);

// Field n replaced by new_text, the separators around it kept; when there is no field n the
// whole text becomes new_text.
void replace_field(std::string& text, int n, std::string_view new_text, char separator);
