// draw_text: formatted text in a rectangle.
#include <cmath>
#include <cstring>
#include <vector>
#include "dc_table.h"
#include "draw_call.h"
#include "qt_text.h"
#include "text_paint.h"

namespace plat {

using namespace detail;

namespace {

// A line of text ready to be measured and placed. The underline index counts within this text,
// with -1 for none, so code that cuts, joins or splits the text must shift the index with it.
struct Line {
    QString text;
    int underline = -1;   // index of the character after an '&'
};

// "&x" underlines x, "&&" is one '&'.
Line strip_prefix(const QString& text) {
    Line line;
    for (int i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (c == QLatin1Char('&')) {
            // A lone '&' at the very end has nothing to mark and is dropped.
            if (i + 1 >= text.size()) break;
            ++i;
            // The index is the length so far, because the character is appended just after. "Save
            // &As" becomes "Save As" with index 5. Only the first mark sets it; later ones are
            // removed without effect.
            if (text[i] != QLatin1Char('&') && line.underline < 0) line.underline = static_cast<int>(line.text.size());
        }
        line.text.append(text[i]);
    }
    return line;
}

QStringList split_lines(const QString& text, bool single_line) {
    if (single_line) {
        if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n'))) return {text};
        // Breaks are removed, not replaced by blanks: "a", a line break and "b" become "ab".
        QString joined = text;
        joined.remove(QLatin1Char('\r'));
        joined.remove(QLatin1Char('\n'));
        return {joined};
    }
    QString normalised = text;
    // The pair has to go first; replacing lone carriage returns before it would turn each pair
    // into two line breaks.
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Empty parts are kept, so empty text still gives one line and a trailing break adds an empty
    // last line, which counts towards the height.
    return normalised.split(QLatin1Char('\n'));
}

// Measures and places lines by the same rules, so the widths used for wrapping and alignment agree
// with what is drawn. The font is borrowed and must outlive the layout.
struct Layout {
    const FontRender* font;
    bool expand_tabs;
    int32_t tab_step;

    bool one_run(const Line& line) const { return !expand_tabs || !line.text.contains(QLatin1Char('\t')); }

    // The runs of one line starting at x, y (tabs expanded from the line's start); answers the
    // pen's advance over the tabbed pieces (a line of one run is placed without measuring it).
    int32_t runs(const Line& line, int32_t x, int32_t y, std::vector<TextRun>* out) const {
        if (one_run(line)) {
            if (out) out->push_back(TextRun{line.text, x, y, line.underline});
            return 0;
        }
        int32_t pen = x;
        int start = 0;
        int32_t space = text_width(*font, QStringLiteral(" "));
        for (const QString& piece : line.text.split(QLatin1Char('\t'))) {
            // True for every piece but the first, even after an empty one, because start also
            // counts the tab.
            if (start > 0) pen = next_tab_stop(pen, x, 0, nullptr, tab_step, space);
            // Turns the line's index into the piece's own, or -1 when the mark is in another
            // piece. In "a", tab, "bc" with index 3, the second piece starts at 2 and underlines
            // its character 1.
            int underline = line.underline >= start && line.underline < start + piece.size() ? line.underline - start : -1;
            if (out) out->push_back(TextRun{piece, pen, y, underline});
            pen += text_width(*font, piece);
            start += static_cast<int>(piece.size()) + 1;
        }
        return pen - x;
    }
    int32_t width(const Line& line) const {
        // The single-run case must be measured here, since runs answers 0 for it. With no output
        // list, runs only measures.
        return one_run(line) ? text_width(*font, line.text) : runs(line, 0, 0, nullptr);
    }
};

// Breaks a line at blanks so that each piece fits the width; a single word wider than the
// width keeps a line of its own.
std::vector<Line> break_words(const Line& line, int32_t max_width, const Layout& layout) {
    std::vector<Line> out;
    Line current;
    int i = 0, n = static_cast<int>(line.text.size());
    while (i < n) {
        // Each step takes the blanks before a word together with the word, so "ab cd" is tried as
        // "ab" and then " cd". If the second does not fit, it starts the next line as "cd".
        int word_end = i;
        while (word_end < n && line.text[word_end] == QLatin1Char(' ')) ++word_end;
        while (word_end < n && line.text[word_end] != QLatin1Char(' ')) ++word_end;
        Line candidate = current;
        QString piece = line.text.mid(i, word_end - i);
        // The index moves from its place in the whole line to its place in the line being built.
        if (line.underline >= i && line.underline < word_end) candidate.underline = static_cast<int>(candidate.text.size()) + (line.underline - i);
        candidate.text += piece;
        // The check for empty text keeps a first word that is too wide from pushing an empty line
        // ahead of itself.
        if (!current.text.isEmpty() && layout.width(candidate) > max_width) {
            out.push_back(current);
            // The blanks where the line broke are dropped.
            int skip = 0;
            while (skip < piece.size() && piece[skip] == QLatin1Char(' ')) ++skip;
            current = Line{};
            current.text = piece.mid(skip);
            if (line.underline >= i + skip && line.underline < word_end) current.underline = line.underline - i - skip;
        } else {
            current = candidate;
        }
        i = word_end;
    }
    // Runs for empty input too, so a blank line survives wrapping and keeps its height.
    out.push_back(current);
    return out;
}

// Drops one character at a time from the end and measures again with the dots until the line fits.
// The underline goes when its character is cut off.
void add_end_ellipsis(Line& line, int32_t max_width, const Layout& layout) {
    if (layout.width(line) <= max_width) return;
    const QString dots = QStringLiteral("...");
    QString text = line.text;
    while (!text.isEmpty()) {
        text.chop(1);
        Line trial{text + dots, line.underline < text.size() ? line.underline : -1};
        if (layout.width(trial) <= max_width) {
            line = trial;
            return;
        }
    }
    // Reached when not even the dots fit, or the text was empty; the dots then stand alone, wider
    // than the limit or not.
    line = Line{dots, -1};
}

}  // namespace

int draw_text(Hdc hdc, const char* text, int32_t length, Rect& rect, uint32_t format) {
    Dc* dc = dc_lookup(hdc);
    // A null text is accepted only with a length of 0; a negative length means the text ends at
    // its terminating zero.
    if (!dc || (!text && length != 0)) return 0;
    if (length < 0) length = static_cast<int32_t>(std::strlen(text));
    const FontRender* font = dc_font(*dc);
    if (!font) return 0;
    const bool single = format & DT_SINGLELINE;
    // Read before those bits are cleared below, as the same bits otherwise hold flags: 0x0400
    // gives a stop of 4 characters. The stop is then multiplied by the font's average character
    // width.
    const uint32_t tab_chars = (format & DT_TABSTOP) ? ((format >> 8) & 0xFFu) : 8;
    // With a tab stop given, the flags in bits 8-15 are the stop.
    if (format & DT_TABSTOP) format &= ~0xFF00u;
    Layout layout{font, (format & DT_EXPANDTABS) != 0, static_cast<int32_t>(tab_chars) * font->ave_char_width};
    QString all = to_qstring(std::string_view(text ? text : "", static_cast<size_t>(length)));

    // Wrapping, alignment and painting work in device pixels; only the results handed back are
    // converted to logical units.
    Rect box = dc_rect_to_device(*dc, rect.left, rect.top, rect.right, rect.bottom);
    std::vector<Line> lines;
    for (const QString& raw : split_lines(all, single)) {
        // Prefix marks are resolved before wrapping, so a removed '&' takes up no width.
        Line line = (format & DT_NOPREFIX) ? Line{raw, -1} : strip_prefix(raw);
        if ((format & DT_WORDBREAK) && !single) {
            for (Line& piece : break_words(line, box.width(), layout)) lines.push_back(piece);
        } else {
            lines.push_back(line);
        }
    }
    if (format & DT_END_ELLIPSIS)
        for (Line& line : lines) add_end_ellipsis(line, box.width(), layout);

    int32_t line_height = font->ascent + font->descent;
    if (format & DT_EXTERNALLEADING) line_height += font->leading;
    int32_t total = line_height * static_cast<int32_t>(lines.size());
    int32_t widest = 0;
    std::vector<int32_t> widths;
    widths.reserve(lines.size());
    for (const Line& line : lines) {
        // Measured after wrapping and shortening, and kept so that the drawing loop need not
        // measure again.
        widths.push_back(layout.width(line));
        widest = std::max(widest, widths.back());
    }

    double sx = dc_scale_x(*dc), sy = dc_scale_y(*dc);
    auto logical_y = [&](int32_t v) { return static_cast<int32_t>(std::lround(v / sy)); };
    // Measuring only: the left and top stay, the right and bottom are set to the text's extent,
    // and nothing is painted. A widest line of 90 pixels at a scale of 1.5 gives a width of 60.
    // Wrapping has already used the width passed in.
    if (format & DT_CALCRECT) {
        rect.right = rect.left + static_cast<int32_t>(std::lround(widest / sx));
        rect.bottom = rect.top + logical_y(total);
        return logical_y(total);
    }

    int32_t top = box.top;
    // Applies to single-line text only. A line of 16 in a box of 30 starts 7 down; in a box of 10
    // it starts 3 above the top.
    if (single && (format & DT_VCENTER)) top = box.top + (box.height() - line_height) / 2;
    else if (single && (format & DT_BOTTOM)) top = box.bottom - line_height;

    // The result is not used: the height is answered even when there is no canvas to draw on.
    draw_call(hdc, [&](Dc& d, Canvas& canvas) {
        TextPaint paint;
        paint.font = font;
        paint.color = dc_pixel(d, d.state.text_color);
        paint.back = dc_pixel(d, d.state.bk_color);
        paint.opaque = d.state.bk_mode == OPAQUE;
        // The pointer refers to the local box, which outlives the painting; null means no limit.
        paint.limit = (format & DT_NOCLIP) ? nullptr : &box;
        int32_t y = top;
        for (size_t i = 0; i < lines.size(); ++i) {
            const Line& line = lines[i];
            const int32_t w = widths[i];
            int32_t x = box.left;
            // A line wider than the box gets a negative offset and sticks out equally on both
            // sides, up to rounding.
            if (format & DT_CENTER) x = box.left + (box.width() - w) / 2;
            else if (format & DT_RIGHT) x = box.right - w;
            std::vector<TextRun> runs;
            layout.runs(line, x, y, &runs);
            paint_text(canvas, paint, Rect{x, y, x + w, y + line_height}, runs);
            y += line_height;
        }
    });
    // For centred or bottom-aligned text the answer runs from the top of the box to the bottom of
    // the text: a line of 16 centred in 30 gives 7 + 16 = 23 at scale 1.
    if (single && (format & (DT_VCENTER | DT_BOTTOM))) return logical_y(top - box.top + line_height);
    return logical_y(total);
}

}  // namespace plat
