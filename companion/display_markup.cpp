// Cutting the panel's text into styled lines.
#include "companion/display_markup.h"

#include "companion/command_block.h"
#include "core/fields.h"

namespace tutix {
namespace {

// Breaks the panel's text into lines and each line into its text and style. split_display_lines
// cuts first and parse_line_markup then takes one line alone, so no option carries over to the
// next line. Options apply from left to right, the later of two sizes or colours wins, and unknown
// ones are ignored.
constexpr size_t kDisplayLineLimit = 203;

constexpr plat::Colorref kColors[16] = {
    plat::rgb(0, 0, 0),       plat::rgb(0, 0, 128),     plat::rgb(0, 128, 0),     plat::rgb(0, 128, 128),
    plat::rgb(128, 0, 0),     plat::rgb(128, 0, 128),   plat::rgb(128, 128, 0),   plat::rgb(192, 192, 192),
    plat::rgb(192, 192, 192), plat::rgb(0, 0, 255),     plat::rgb(0, 255, 0),     plat::rgb(0, 255, 255),
    plat::rgb(128, 0, 0),     plat::rgb(128, 0, 128),   plat::rgb(255, 255, 0),   plat::rgb(255, 255, 255),
};

bool only_digits(std::string_view s) { return s.find_first_not_of("0123456789") == std::string_view::npos; }

}  // namespace

plat::Colorref companion_color(int32_t index) {
    if (index < 0 || index > 15) return kColors[0];
    return kColors[index];
}

std::vector<std::string> split_display_lines(std::string_view text) {
    std::vector<std::string> lines;
    std::string current;
    for (const char c : text) {
        if (c == '~' || c == '\r' || c == '\n') {
            lines.push_back(std::move(current));
            current.clear();
        } else {
            append_within(current, std::string_view(&c, 1), kDisplayLineLimit, "a display line");
        }
    }
    // Only a last line with text is added here: "a~" gives one line, "a~b" two.
    if (!current.empty()) lines.push_back(std::move(current));
    return lines;
}

StyledLine parse_line_markup(std::string_view line) {
    StyledLine styled;
    get_field(line, 1, styled.text, '#');
    const int fields = count_fields(line, '#');
    for (int n = 2; n <= fields; ++n) {
        std::string option;
        get_field(line, n, option, '#');
        const size_t last = option.find_last_not_of(' ');
        // Only trailing blanks go, so "B " is bold while " B" is ignored.
        option.resize(last == std::string::npos ? 0 : last + 1);
        // An option of blanks alone is empty by now and passes as digits, giving 0 points; this
        // also keeps option[0] below from meeting an empty string.
        if (only_digits(option)) {
            styled.points = token_number(option);
        } else if (option == "B" || option == "b") {
            styled.bold = true;
        } else if (option == "I" || option == "i") {
            styled.italic = true;
        } else if (option[0] == 'C') {
            const size_t dash = option.find('-');
            // "C-9" reads the 9 after the dash and gives blue; a 'C' option without a dash gives
            // entry 0, black.
            const int32_t index = dash == std::string::npos ? 0 : token_number(std::string_view(option).substr(dash + 1));
            styled.color = companion_color(index);
        }
    }
    return styled;
}

}  // namespace tutix
