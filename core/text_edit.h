#pragma once
// Small edits of display texts: padding, money and thousands marks, blanks and characters.
#include <string>
#include <string_view>

// The text right-justified to exactly `width` characters: fill characters, then the text;
// a text longer than width keeps its first width characters.
std::string pad_left(std::string_view text, int width, char fill);

// Appends n copies of c (nothing for n below 1).
void append_chars(std::string& text, int n, char c);

// Blanks removed, a leading '-' kept, ',' between every group of three digits of the integer
// part counted from its right end; from the first '.' on the text is kept as it was.
void add_thousands_separators(std::string& number_text);

// '$' inserted after the leading blanks.
void insert_dollar(std::string& text);

// The text without its first two characters (empty for a shorter text).
std::string drop_two_chars(std::string_view text);

// A copy of the text without any occurrence of c.
std::string remove_char(std::string_view text, char c);

// Trailing blanks removed.
void trim_right(std::string& text);

// Every blank removed.
void remove_blanks(std::string& text);

// 1 when the text holds a character other than a blank, else 0.
int has_non_blank(std::string_view text);
