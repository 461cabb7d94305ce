/*
 * Keeps a graph's list of bookmarks and works out where their markers stand below the graph.
 * Stored X values go through the transform and scroll offset each time a marker is placed, so
 * markers follow scrolling without the list changing. Drawing size and hit testing depend on the
 * marker sprite, which is loaded once and owned by the graph. A double click is tested against the
 * band first and then against the markers, and a hit is sent to the graph's window as a message.
 */
#include "graphlib/bookmarks.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include "core/fonts.h"
#include "core/format_text.h"
#include "graphlib/errors.h"
#include "graphlib/ktp32.h"
#include "graphlib/transform.h"
#include "plat/dib.h"
#include "plat/msgbox.h"
#include "plat/resource.h"
#include "plat/window.h"

namespace ktp {
namespace {

constexpr size_t kBmpFileHeader = 14;
constexpr plat::Colorref kMagenta = 0xFF00FF;

int32_t truncate_to_int(double x) {
    if (std::isnan(x)) return 0;
    constexpr double kHigh = std::numeric_limits<int32_t>::max();
    constexpr double kLow = std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(std::clamp(std::trunc(x), kLow, kHigh));
}

// sprite_size packs the width into the low 16 bits and the height into the high ones: 0x00100012
// is 18 wide and 16 high.
int32_t marker_width(const Graph& g) { return static_cast<int32_t>(sprite_size(g.bookmark_marker.get()) & 0xFFFF); }
int32_t marker_height(const Graph& g) { return static_cast<int32_t>(sprite_size(g.bookmark_marker.get()) >> 16); }

}  // namespace

void load_bookmark_marker(Graph& g) {
    const plat::BitmapResource* resource = plat::find_bitmap_resource(kBookmarkMarkerBitmap, kModuleName);
    // The bitmap is handed on without its file header, so a resource no longer than that header
    // holds no picture.
    if (!resource || resource->bytes.size() <= kBmpFileHeader) return;
    const plat::Hbitmap picture =
        plat::create_dibitmap(0, resource->bytes.data() + kBmpFileHeader, resource->bytes.size() - kBmpFileHeader);
    if (!picture) return;
    const plat::Hdc screen = plat::get_dc(0);
    g.bookmark_marker.reset(create_sprite(screen, picture, kMagenta, true));
    plat::release_dc(0, screen);
    // Only the sprite outlives this call; the screen context and the picture are given back here.
    plat::delete_object(picture);
}

void free_bookmark_marker(Graph& g) { g.bookmark_marker.reset(); }

int32_t bookmark_column(const Graph& g, double x) {
    return shifted_pixel(value_to_pixel(g, x, g.y.view_min).x, g.scroll.offset);
}

plat::Rect bookmark_marker_rect(const Graph& g, double x) {
    const int32_t w = marker_width(g);
    // Centres the marker on its column: 18 wide at column 200 covers 191 up to 209.
    const int32_t left = shifted_pixel(bookmark_column(g, x), w / 2);
    const int32_t top = g.graph_rect.bottom;
    return {left, top, left + w, top + marker_height(g)};
}

plat::Rect bookmark_band(const Graph& g) {
    const plat::Rect& r = g.graph_rect;
    return {r.left - 10, r.bottom, r.right + 10, r.bottom + 20};
}

plat::Rect bookmark_strip(const Graph& g) {
    plat::Rect client;
    plat::get_client_rect(g.window, &client);
    return {client.left, g.graph_rect.bottom, client.right, g.graph_rect.bottom + 20};
}

bool add_bookmark_record(Graph& g, int32_t id, double x, std::string_view text, int32_t flag, int32_t redraw) {
    if (g.bookmarks.size() >= kBookmarkLimit) {
        plat::message_box(g.window, "The number of bookmarks may not exceed 100", "Porvexta",
                          plat::MB_OK | plat::MB_ICONINFORMATION);
        return false;
    }
    // The X value is snapped to the pixel column it falls on and then to a whole number, while
    // given_x keeps the caller's value truncated. At ten pixels per unit, 12.7 is stored as x 13
    // and given_x 12.
    const int32_t px = bookmark_column(g, x);
    double stored = 0;
    double unused = 0;
    pixel_to_value(g, static_cast<double>(px) + g.scroll.offset, 0, stored, unused);
    Bookmark mark;
    mark.id = id;
    mark.x = round_half_up(stored);
    mark.given_x = truncate_to_int(x);
    // An empty text or "-1" asks for a default name, so id 7 becomes "Bookmark7".
    mark.text = text.empty() || text == "-1" ? format_text("Bookmark%d", id) : std::string(text);
    mark.text.resize(std::min(mark.text.size(), kAnnotationTextChars));
    mark.flag = flag;
    g.bookmarks.push_back(std::move(mark));
    if (redraw && plat::is_window_visible(g.window)) {
        const plat::Rect strip = bookmark_strip(g);
        plat::invalidate_rect(g.window, &strip, true);
    }
    return true;
}

// Adding does not check for duplicate ids, so the earliest match wins. The pointer leads into the
// list and must not be kept across changes to it.
Bookmark* find_bookmark(Graph& g, int32_t id) {
    for (Bookmark& mark : g.bookmarks) {
        if (mark.id == id) return &mark;
    }
    return nullptr;
}

void bookmark_on_double_click(Graph& g, plat::Point at) {
    if (!g.bookmark_marker || !bookmark_band(g).contains(at)) return;
    // Searched backwards because later bookmarks are drawn over earlier ones, so the topmost
    // marker gets the click.
    for (auto mark = g.bookmarks.rbegin(); mark != g.bookmarks.rend(); ++mark) {
        if (!bookmark_marker_rect(g, mark->x).contains(at)) continue;
        // The record lives only on this stack frame, so the receiver must read it while the
        // message is being handled.
        double record[2] = {static_cast<double>(mark->id), static_cast<double>(mark->given_x)};
        plat::send_message(g.window, KTP_GM_BOOKMARKDBLCLK, 1, reinterpret_cast<plat::LParam>(record));
        return;
    }
}

int32_t free_bookmark_id(const Graph& g) {
    for (int32_t id = 1; id <= static_cast<int32_t>(kBookmarkLimit); ++id) {
        const bool used = std::any_of(g.bookmarks.begin(), g.bookmarks.end(), [id](const Bookmark& b) { return b.id == id; });
        if (!used) return id;
    }
    return 0;
}

bool any_bookmark_visible(const Graph& g) {
    return std::any_of(g.bookmarks.begin(), g.bookmarks.end(), [&](const Bookmark& b) {
        // Both edges count as inside: with the graph from 40 to 300, marker columns 49 to 309
        // pass.
        const int32_t column = shifted_pixel(bookmark_column(g, b.x), 9);
        return g.graph_rect.left <= column && column <= g.graph_rect.right;
    });
}

}  // namespace ktp
