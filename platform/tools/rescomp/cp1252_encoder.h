#pragma once
// Resource files are written in UTF-8; the programs read Windows-1252 bytes.
#include <string>
#include <string_view>

namespace rescomp {

// Converts one line. Answers false, with a message naming the offending character or byte,
// when the text is not valid UTF-8 or holds a character the code page lacks.
bool utf8_to_cp1252_strict(std::string_view utf8, std::string& cp1252, std::string& error);

}  // namespace rescomp
