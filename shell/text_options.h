#pragma once
// Small tests on texts that the session's files and command lines use.
#include <string>
#include <string_view>

// The part of the path after its first '.' (of its last component); empty without one.
std::string path_after_first_dot(std::string_view path);

// Whether the text holds the option written as '/' and the name, ending at a blank or at the
// end of the text ("/L" holds L, "/LOG" does not).
bool has_option(std::string_view text, std::string_view name);

// The department letters: 'F' Finance, 'M' Marketing, 'P' Production, 'U' Purchasing.
bool is_department_letter(char letter);
