#pragma once
// Where print jobs go while a test has fixed it, and the default printer's profile entry.

#include <QString>
#include <string>

namespace plat::detail {

bool printer_target_set();
// "none": no printer at all.
bool printer_target_is_none();
// The PDF file every job writes while a target path is set.
QString printer_target_path();

// The system profile's default "windows" / "device" entry: the printer the desktop offers or
// the PDF writer; none when the test target is "none".
bool default_printer_entry(std::string* entry);

}  // namespace plat::detail
