#include "text_cache.h"
#include <QPainter>
#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>
#include <list>
#include <unordered_map>
#include "plat/text_cache.h"

namespace plat::detail {
namespace {

// A few thousand runs: every text a session shows at once, many times over.
constexpr size_t kDefaultCapacity = 4096;

// Runs wider or taller than this are drawn straight (spans hold 16-bit positions).
constexpr int32_t kLargestCapture = 16384;

struct Key {
    uint64_t font = 0;   // FontRender::id: one per description and device size
    QString text;
    bool operator==(const Key& other) const { return font == other.font && text == other.text; }
};

struct KeyHash {
    size_t operator()(const Key& key) const noexcept { return qHash(key.text, static_cast<size_t>(key.font)); }
};

struct Entry {
    Key key;
    int32_t width = 0;
    bool ink_captured = false;
    std::shared_ptr<const TextInk> ink;
};

struct Cache {
    std::list<Entry> order;   // the most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index;
    size_t capacity = kDefaultCapacity;
    size_t made = 0;
    size_t figures_laid = 0;
    bool enabled = true;
    // The run asked for last, which stands first in the order: a text is often measured and
    // then drawn, or measured twice, and asking again then costs a comparison, not a hash.
    std::list<Entry>::iterator last;
    bool has_last = false;

    void trim() {
        if (order.size() > capacity) has_last = false;
        while (order.size() > capacity) {
            index.erase(order.back().key);
            order.pop_back();
        }
    }
};

Cache& cache() {
    static Cache c;
    return c;
}

std::shared_ptr<const TextInk> capture_ink(const FontRender& font, const QString& text, int32_t width);

// Figures change all day, and each new one would be shaped and drawn afresh. A text made only
// of digits, spaces and the signs around figures is instead laid together from its
// characters' inks and advances, where the font allows it: every such character advances a
// whole number of pixels, and a text holding every pair of them measures and inks exactly as
// its characters laid side by side. That is checked once per font render against the painter.
constexpr char16_t kFigureChars[] = u" 0123456789/:%,.-+$()";
constexpr int kFigureCharCount = static_cast<int>(std::size(kFigureChars)) - 1;

struct FigureGlyphs {
    bool composable = false;
    int32_t advance[kFigureCharCount] = {};
    std::shared_ptr<const TextInk> ink[kFigureCharCount];
    int32_t reach = 0;   // the furthest any character's ink reaches right of its place
};

int figure_char_index(char16_t c) {
    for (int i = 0; i < kFigureCharCount; ++i)
        if (kFigureChars[i] == c) return i;
    return -1;
}

bool is_figure_text(const QString& text) {
    for (QChar c : text)
        if (figure_char_index(c.unicode()) < 0) return false;
    return !text.isEmpty();
}

// Spans as a set of pixels: row by row, left to right, touching spans joined. The lists
// come nearly in order, which an insertion sort takes in one pass.
void normalise(std::vector<TextInk::Span>& spans) {
    const auto before = [](const TextInk::Span& a, const TextInk::Span& b) {
        return a.y != b.y ? a.y < b.y : a.x0 < b.x0;
    };
    for (size_t i = 1; i < spans.size(); ++i)
        for (size_t j = i; j > 0 && before(spans[j], spans[j - 1]); --j) std::swap(spans[j], spans[j - 1]);
    size_t out = 0;
    for (const TextInk::Span& span : spans) {
        if (out > 0 && spans[out - 1].y == span.y && span.x0 <= spans[out - 1].x1) {
            spans[out - 1].x1 = std::max(spans[out - 1].x1, span.x1);
            continue;
        }
        spans[out++] = span;
    }
    spans.resize(out);
}

int32_t composed_width(const FigureGlyphs& glyphs, const QString& text) {
    int32_t width = 0;
    for (QChar c : text) width += glyphs.advance[figure_char_index(c.unicode())];
    return width;
}

// Null when a span would leave the 16-bit positions spans hold. The characters' spans are
// taken row by row, each row left to right, so the list is nearly in order already.
std::shared_ptr<const TextInk> composed_ink(const FigureGlyphs& glyphs, const QString& text) {
    struct Placed {
        const std::vector<TextInk::Span>* spans;
        size_t next;
        int32_t x;
    };
    std::vector<Placed> placed;
    placed.reserve(static_cast<size_t>(text.size()));
    size_t total = 0;
    int32_t x = 0, top = INT32_MAX, bottom = INT32_MIN;
    for (QChar c : text) {
        const int i = figure_char_index(c.unicode());
        const std::vector<TextInk::Span>& spans = glyphs.ink[i]->spans;
        if (!spans.empty()) {
            if (x + glyphs.reach > kLargestCapture) return nullptr;
            placed.push_back({&spans, 0, x});
            total += spans.size();
            top = std::min<int32_t>(top, spans.front().y);
            bottom = std::max<int32_t>(bottom, spans.back().y);
        }
        x += glyphs.advance[i];
    }
    auto ink = std::make_shared<TextInk>();
    ink->spans.reserve(total);
    for (int32_t y = top; y <= bottom; ++y)
        for (Placed& p : placed)
            for (; p.next < p.spans->size() && (*p.spans)[p.next].y == y; ++p.next) {
                const TextInk::Span& span = (*p.spans)[p.next];
                ink->spans.push_back({span.y, static_cast<int16_t>(span.x0 + p.x), static_cast<int16_t>(span.x1 + p.x)});
            }
    normalise(ink->spans);
    return ink;
}

FigureGlyphs check_figure_glyphs(const FontRender& font) {
    FigureGlyphs glyphs;
    const QFontMetricsF exact(font.font);
    for (int i = 0; i < kFigureCharCount; ++i) {
        const QString one{QChar(kFigureChars[i])};
        glyphs.advance[i] = font.metrics.horizontalAdvance(one);
        if (exact.horizontalAdvance(one) != glyphs.advance[i]) return glyphs;
        glyphs.ink[i] = capture_ink(font, one, glyphs.advance[i]);
        if (!glyphs.ink[i]) return glyphs;
        for (const TextInk::Span& span : glyphs.ink[i]->spans) glyphs.reach = std::max<int32_t>(glyphs.reach, span.x1);
    }
    QString pairs;
    for (int a = 0; a < kFigureCharCount; ++a)
        for (int b = 0; b < kFigureCharCount; ++b) {
            pairs += QChar(kFigureChars[a]);
            pairs += QChar(kFigureChars[b]);
        }
    const int32_t width = composed_width(glyphs, pairs);
    if (font.metrics.horizontalAdvance(pairs) != width) return glyphs;
    std::shared_ptr<const TextInk> drawn = capture_ink(font, pairs, width);
    std::shared_ptr<const TextInk> laid = composed_ink(glyphs, pairs);
    if (!drawn || !laid) return glyphs;
    std::vector<TextInk::Span> drawn_spans = drawn->spans;
    normalise(drawn_spans);
    const auto same = [](const TextInk::Span& a, const TextInk::Span& b) {
        return a.y == b.y && a.x0 == b.x0 && a.x1 == b.x1;
    };
    glyphs.composable = std::equal(drawn_spans.begin(), drawn_spans.end(), laid->spans.begin(), laid->spans.end(), same);
    return glyphs;
}

// The figure glyphs of a font render, checked on first use; null when the font does not
// allow laying figures together. Renders are few, but a long session makes new ones, so the
// table forgets them all now and then.
const FigureGlyphs* figure_glyphs(const FontRender& font) {
    static std::unordered_map<uint64_t, FigureGlyphs> by_font;
    auto found = by_font.find(font.id);
    if (found == by_font.end()) {
        if (by_font.size() >= 64) by_font.clear();
        found = by_font.emplace(font.id, check_figure_glyphs(font)).first;
    }
    return found->second.composable ? &found->second : nullptr;
}

Entry& entry_for(const FontRender& font, const QString& text) {
    Cache& c = cache();
    if (c.has_last && c.last->key.font == font.id && c.last->key.text == text) return *c.last;
    Key key{font.id, text};
    auto found = c.index.find(key);
    if (found != c.index.end()) {
        c.order.splice(c.order.begin(), c.order, found->second);
        c.last = found->second;
        c.has_last = true;
        return *found->second;
    }
    ++c.made;
    Entry entry{key, 0, false, nullptr};
    const FigureGlyphs* glyphs = is_figure_text(text) ? figure_glyphs(font) : nullptr;
    if (glyphs) {
        ++c.figures_laid;
        entry.width = composed_width(*glyphs, text);
        entry.ink = composed_ink(*glyphs, text);
        entry.ink_captured = entry.ink != nullptr;
    } else {
        entry.width = font.metrics.horizontalAdvance(text);
    }
    c.order.push_front(std::move(entry));
    c.index.emplace(std::move(key), c.order.begin());
    c.trim();
    c.last = c.order.begin();
    c.has_last = true;
    return c.order.front();
}

// Draws the run black on white with room all round and reads the ink back. Glyphs are drawn
// without antialiasing, and a glyph's pixels do not depend on where a whole pixel puts it, so
// the spans stand for the run at any position; anything else than a plain mask (a blended
// pixel, ink reaching the room's edge) is refused.
std::shared_ptr<const TextInk> capture_ink(const FontRender& font, const QString& text, int32_t width) {
    const int32_t cell = font.ascent + font.descent;
    const int32_t room = std::max<int32_t>(cell, 4);
    const int32_t w = width + 2 * room, h = cell + 2 * room;
    if (width < 0 || w > kLargestCapture || h > kLargestCapture) return nullptr;
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(0xFFFFFFFFu);
    {
        QPainter painter(&image);
        painter.setFont(font.font);
        painter.setPen(QColor(0, 0, 0));
        painter.drawText(QPoint(room, room + font.ascent), text);
    }
    auto ink = std::make_shared<TextInk>();
    const std::vector<uint32_t> paper(static_cast<size_t>(w), 0xFFFFFFFFu);
    for (int32_t y = 0; y < h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        if (std::memcmp(row, paper.data(), paper.size() * sizeof(uint32_t)) == 0) continue;
        int32_t x = 0;
        while (x < w) {
            const uint32_t p = row[x] & 0xFFFFFFu;
            if (p == 0xFFFFFFu) {
                ++x;
                continue;
            }
            if (p != 0 || y == 0 || y == h - 1 || x == 0) return nullptr;
            const int32_t start = x;
            while (x < w && (row[x] & 0xFFFFFFu) == 0) ++x;
            if (x == w) return nullptr;
            ink->spans.push_back({static_cast<int16_t>(y - room), static_cast<int16_t>(start - room),
                                  static_cast<int16_t>(x - room)});
        }
    }
    return ink;
}

}  // namespace

int32_t text_width(const FontRender& font, const QString& text) {
    if (text.isEmpty()) return 0;
    if (!cache().enabled) return font.metrics.horizontalAdvance(text);
    return entry_for(font, text).width;
}

std::shared_ptr<const TextInk> text_ink(const FontRender& font, const QString& text, int32_t* width) {
    if (text.isEmpty() || !cache().enabled) {
        if (width) *width = text_width(font, text);
        return nullptr;
    }
    Entry& entry = entry_for(font, text);
    if (width) *width = entry.width;
    if (!entry.ink_captured) {
        entry.ink = capture_ink(font, text, entry.width);
        entry.ink_captured = true;
    }
    return entry.ink;
}

}  // namespace plat::detail

namespace plat::testing {

void set_text_cache_enabled(bool on) { detail::cache().enabled = on; }

void set_text_cache_capacity(size_t runs) {
    detail::Cache& c = detail::cache();
    c.capacity = runs == 0 ? detail::kDefaultCapacity : runs;
    c.trim();
}

size_t text_cache_entries() { return detail::cache().order.size(); }

size_t text_cache_runs_made() { return detail::cache().made; }

size_t text_cache_figures_laid() { return detail::cache().figures_laid; }

void clear_text_cache() {
    detail::Cache& c = detail::cache();
    c.has_last = false;
    c.index.clear();
    c.order.clear();
}

}  // namespace plat::testing
