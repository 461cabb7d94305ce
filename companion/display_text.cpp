// Drawing the panel's styled text.
#include "companion/display_text.h"

#include "core/fonts.h"
#include "plat/gdi.h"

namespace tutix {
namespace {

// Lays the text out line by line for both entry points, so measuring follows the same steps as
// drawing and differs only in leaving out the output calls. Each line's font is selected before
// its extents are taken, and the height found moves y down for the next line. Drawing leaves the
// background mode and the last text colour set in the device context.
std::vector<DrawnLine> lay_out(plat::Hdc dc, std::string_view text, bool draw) {
    std::vector<DrawnLine> drawn;
    if (draw) plat::set_bk_mode(dc, plat::TRANSPARENT);
    int32_t y = 10;
    for (const std::string& line : split_display_lines(text)) {
        DrawnLine out;
        out.styled = parse_line_markup(line);
        out.y = y;
        const plat::Hfont font = create_font("Arial", out.styled.points, out.styled.bold, out.styled.italic, false, false);
        const plat::Hgdiobj previous = plat::select_object(dc, font);
        const auto length = static_cast<int32_t>(out.styled.text.size());
        if (draw) {
            plat::set_text_color(dc, out.styled.color);
            plat::text_out(dc, 10, y, out.styled.text.c_str(), length);
        }
        int32_t unused = 0;
        split_extent(text_extent(dc, line), unused, out.height);
        split_extent(text_extent(dc, out.styled.text, length), out.width, unused);
        y += out.height;
        // The earlier font goes back first, because a font must not be deleted while it is
        // selected.
        plat::select_object(dc, previous);
        plat::delete_object(font);
        drawn.push_back(std::move(out));
    }
    return drawn;
}

}  // namespace

std::vector<DrawnLine> draw_display_text(plat::Hdc dc, std::string_view text) { return lay_out(dc, text, true); }

std::vector<DrawnLine> measure_display_text(plat::Hdc dc, std::string_view text) { return lay_out(dc, text, false); }

}  // namespace tutix
