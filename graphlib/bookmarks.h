#pragma once
// Bookmarks: markers standing in a band below the graph rectangle, which the user can double
// click. The marker picture is the library's bitmap 103, made once per graph.
#include <cstdint>
#include <string_view>
#include "graphlib/graph_object.h"

namespace ktp {

inline constexpr int32_t kBookmarkMarkerBitmap = 103;

// The marker sprite of the graph (magenta transparent); a missing picture leaves none, and
// bookmarks are then neither drawn nor hit.
void load_bookmark_marker(Graph& g);
void free_bookmark_marker(Graph& g);

// The marker's pixel column for an X value, less the scroll offset.
int32_t bookmark_column(const Graph& g, double x);
// The marker's rectangle below the graph for an X value.
plat::Rect bookmark_marker_rect(const Graph& g, double x);
// Where a double click looks for markers, and what is repainted after bookmark changes.
plat::Rect bookmark_band(const Graph& g);
plat::Rect bookmark_strip(const Graph& g);

// Appends a bookmark at x; at the limit shows the limit box and answers false.
bool add_bookmark_record(Graph& g, int32_t id, double x, std::string_view text, int32_t flag, int32_t redraw);
Bookmark* find_bookmark(Graph& g, int32_t id);

// Sends GM_BOOKMARKDBLCLK for the last added marker under the point, if the point lies in the
// band.
void bookmark_on_double_click(Graph& g, plat::Point at);

// The smallest id from 1 to 100 that no bookmark uses, 0 when all are used.
int32_t free_bookmark_id(const Graph& g);
// Whether any marker's column lies within the graph's left and right edges.
bool any_bookmark_visible(const Graph& g);

}  // namespace ktp
