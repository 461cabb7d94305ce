#pragma once
// Numbers typed into dialog fields: the strict readers of data exchange, the lenient reader of
// get_dlg_item_int, and the texts numbers are shown with. All independent of the locale.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plat::detail {

// Blanks, an optional sign, at least one digit, blanks; nothing else, within 32 bits.
std::optional<int32_t> read_strict_integer(std::string_view text);
// The same shape of text, whatever its size: a whole number that may not fit.
bool is_whole_number_text(std::string_view text);
// Blanks, an optional sign, digits with an optional '.' fraction (at least one digit in
// all), an optional exponent, blanks; nothing else, finite.
std::optional<double> read_strict_number(std::string_view text);

struct LenientInteger {
    uint32_t value = 0;
    bool translated = false;
};
// Blanks, a sign (signed only), then the leading digits; anything after them is ignored.
// No digit, or a value beyond the 32-bit range, answers 0 untranslated.
LenientInteger read_lenient_integer(std::string_view text, bool is_signed);

// The shortest text of 15 significant digits that shows the value ("0.5", "100", "1e+20").
std::string number_text(double value);

}  // namespace plat::detail
