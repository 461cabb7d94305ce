#pragma once
// Windows-1252 texts: the layer's own 256-entry table, both ways.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace plat {

// 0x80 -> U+20AC; the five unassigned bytes map to the C1 controls of the same value, so that
// every byte survives a round trip.
char16_t cp1252_to_unicode(uint8_t byte);
// '?' for a character outside the code page.
uint8_t unicode_to_cp1252(char32_t code_point);

// For resources written in UTF-8; a malformed sequence gives '?'.
std::string utf8_to_cp1252(std::string_view utf8);
std::string cp1252_to_utf8(std::string_view bytes);

// The layer's own texts (button names, its messages) pass through this; an empty function
// goes back to showing them as they are.
void set_layer_text_translator(std::function<std::string(const std::string&)> translate);
std::string translate_layer_text(const std::string& text);

}  // namespace plat
