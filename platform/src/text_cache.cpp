#include "text_cache.h"
#include <QPainter>
#include <cstring>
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
    bool enabled = true;

    void trim() {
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

Entry& entry_for(const FontRender& font, const QString& text) {
    Cache& c = cache();
    Key key{font.id, text};
    auto found = c.index.find(key);
    if (found != c.index.end()) {
        c.order.splice(c.order.begin(), c.order, found->second);
        return *found->second;
    }
    ++c.made;
    c.order.push_front(Entry{key, font.metrics.horizontalAdvance(text), false, nullptr});
    c.index.emplace(std::move(key), c.order.begin());
    c.trim();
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

std::shared_ptr<const TextInk> text_ink(const FontRender& font, const QString& text) {
    if (text.isEmpty() || !cache().enabled) return nullptr;
    Entry& entry = entry_for(font, text);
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

void clear_text_cache() {
    detail::Cache& c = detail::cache();
    c.index.clear();
    c.order.clear();
}

}  // namespace plat::testing
