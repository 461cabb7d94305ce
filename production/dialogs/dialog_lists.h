#pragma once
// Small jobs the production dialogs do on their list boxes and texts: lines added and read by
// control id, tab stops, and the help file's contents for Help buttons
// that name no topic.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "plat/types.h"

void list_add(plat::Hwnd dialog, uint32_t id, const std::string& line);
void list_insert(plat::Hwnd dialog, uint32_t id, int32_t index, const std::string& line);
void list_clear(plat::Hwnd dialog, uint32_t id);
int32_t list_count(plat::Hwnd dialog, uint32_t id);
int32_t list_selection(plat::Hwnd dialog, uint32_t id);
void list_select(plat::Hwnd dialog, uint32_t id, int32_t index);
std::string list_line(plat::Hwnd dialog, uint32_t id, int32_t index);
void list_tab_stops(plat::Hwnd dialog, uint32_t id, std::initializer_list<int32_t> stops);

void combo_add(plat::Hwnd dialog, uint32_t id, const std::string& text);
int32_t combo_selection(plat::Hwnd dialog, uint32_t id);
void combo_select(plat::Hwnd dialog, uint32_t id, int32_t index);

// The help file's contents page.
void show_help_contents(plat::Hwnd owner);
