#pragma once
// Small helpers of the dialogs' fields: list and combo box lines, tab stops, and the whole
// numbers the trainee types, read as the C library's atoi reads them but without its wrap.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "plat/types.h"

void list_add(plat::Hwnd list, const std::string& line);
void list_set_tabs(plat::Hwnd list, std::initializer_list<int32_t> stops);
void list_set_tabs(plat::Hwnd list, std::vector<int32_t> stops);
std::vector<std::string> list_lines(plat::Hwnd list);
int32_t list_selection(plat::Hwnd list);
void list_select(plat::Hwnd list, int32_t index);
void combo_add(plat::Hwnd combo, const std::string& line);
std::vector<std::string> combo_lines(plat::Hwnd combo);

// The number at the start of the text: blanks, a sign and digits, as atoi takes them (no
// digits give 0). False when it lies outside [min, max]; `value` is then left as it was.
bool read_leading_number(std::string_view text, int32_t min, int32_t max, int32_t& value);
