/*
 * Splits a string at its '#' signs into plain text and options, then draws or measures the text
 * with a font built from them. parse_text_style starts from the TextStyle defaults and applies the
 * options in order, so a later size or colour replaces an earlier one.
 */
#include "controls/styled_text.h"

#include <algorithm>

#include "controls/gfx_palette.h"
#include "core/fonts.h"
#include "core/language.h"
#include "plat/gdi.h"

namespace {

bool all_digits(std::string_view field) {
    return std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Leading digits of the text, stopping before the value could overflow.
int32_t leading_number(std::string_view text) {
    int32_t value = 0;
    for (char c : text) {
        // The limit is tested before a digit is added, so the value is at most 100000 here and can
        // grow to 1000009 at most, well inside int32_t. A text without a leading digit gives 0.
        if (c < '0' || c > '9' || value > 100000) break;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The letter must be given in upper case: 'B' - 'A' + 'a' is 'b'.
bool equals_ignoring_case(std::string_view field, char letter) {
    return field.size() == 1 && (field[0] == letter || field[0] == letter - 'A' + 'a');
}

// "C-12" is colour 12; a field without '-' names colour 0.
int32_t color_number(std::string_view field) {
    const size_t dash = field.find('-');
    if (dash == std::string_view::npos) return 0;
    return leading_number(field.substr(dash + 1));
}

void apply_option(std::string_view field, TextStyle& style) {
    while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
    // An empty field passes as all digits, so it ends here as size 0 and field[0] further down is
    // never read from an empty view.
    if (all_digits(field))
        style.size = leading_number(field);
    else if (equals_ignoring_case(field, 'B'))
        style.bold = true;
    else if (equals_ignoring_case(field, 'I'))
        style.italic = true;
    else if (field[0] == 'C')
        style.color = gfx_color(color_number(field));
}

}  // namespace

TextStyle parse_text_style(std::string_view styled) {
    TextStyle style;
    size_t hash = styled.find('#');
    style.text = std::string(styled.substr(0, hash));
    while (hash != std::string_view::npos) {
        const size_t start = hash + 1;
        hash = styled.find('#', start);
        // For "Total#10#B" the first '#' is at 5 and the next at 8, so the field starts at 6 with
        // length 2, "10"; the last field runs to the end.
        apply_option(styled.substr(start, hash == std::string_view::npos ? std::string_view::npos : hash - start),
                     style);
    }
    return style;
}

uint32_t draw_styled_text(plat::Hdc dc, std::string_view styled, int32_t x, int32_t y, bool measure_only) {
    const TextStyle style = parse_text_style(styled);
    plat::set_text_color(dc, style.color);
    const plat::Hfont font = create_font(language_font("Ms Sans Serif"), style.size, style.bold, style.italic,
                                         false, false);
    const plat::Hgdiobj previous = plat::select_object(dc, font);
    const int32_t length = static_cast<int32_t>(style.text.size());
    if (!measure_only) plat::text_out(dc, x, y, style.text.c_str(), length);
    int32_t width = 0;
    int32_t height = 0;
    // The extent depends on the selected font, so it is taken before the previous one is put back.
    split_extent(text_extent(dc, style.text), width, height);
    plat::select_object(dc, previous);
    plat::delete_object(font);
    // A width of 50 and a height of 13 give 0x000D0032. The cast to 16 bits keeps a larger width
    // from spilling into the height.
    return static_cast<uint32_t>(static_cast<uint16_t>(width)) | (static_cast<uint32_t>(std::max(height, 8)) << 16);
}
