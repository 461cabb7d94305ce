#pragma once
// Profile values: integers and strings by section and key, in one INI file per program in the
// user's configuration folder. Section and key names compare ignoring case; every call reads
// the file afresh, so another program's writes are seen at once. Texts are Windows-1252.
#include <string>

namespace plat {

// Names the program's file: "<user configuration folder>/<program_name>.ini".
void set_profile_program(const char* program_name);

// An absent value, or one that does not start with a number, gives the default; leading
// digits followed by anything else give the digits' value.
int get_profile_int(const char* section, const char* key, int default_value);
std::string get_profile_string(const char* section, const char* key, const char* default_value);
// Answer false when the file cannot be written.
bool write_profile_int(const char* section, const char* key, int value);
bool write_profile_string(const char* section, const char* key, const char* value);

// The simulated system profile ("win.ini" in the same folder). Its "windows" / "device" value
// names the default printer.
std::string get_system_profile_string(const char* section, const char* key, const char* default_value);
bool write_system_profile_string(const char* section, const char* key, const char* value);

namespace testing {
// Profile files live in `folder` instead of the user's configuration folder; null or empty
// goes back to that folder.
void set_profile_folder(const char* folder);
}  // namespace testing
}  // namespace plat
