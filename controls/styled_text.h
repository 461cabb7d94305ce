#pragma once
// Texts that carry their own style after '#' signs: "Total#10#B#C-9" is Total in 10-point
// bold blue. Options after the text: digits give the point size (an empty field gives 0),
// "B" bold and "I" italic in either case, "C-n" (upper-case C) palette colour n; anything
// else is ignored. Trailing blanks of an option do not count.
#include <cstdint>
#include <string>
#include <string_view>

#include "plat/types.h"

struct TextStyle {
    std::string text;
    int32_t size = 8;
    bool bold = false;
    bool italic = false;
    plat::Colorref color = plat::rgb(0, 0, 0);
};

TextStyle parse_text_style(std::string_view styled);

// Draws the text part at (x, y) in its style and the language's interface face, or only
// measures it. Answers the width in the low 16 bits and the height, at least 8, in the high
// 16 bits. The context's text colour is left at the style's colour.
uint32_t draw_styled_text(plat::Hdc dc, std::string_view styled, int32_t x, int32_t y, bool measure_only);
