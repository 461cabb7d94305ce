#pragma once
// The three titles: the main and X titles written in their bands, the Y title turned by 90
// degrees once when it changes and drawn from that picture.
#include <string_view>
#include "graphlib/graph_object.h"

namespace ktp {

// The text in the context's font and text colour turned by 90 degrees: direction 0 reads from
// bottom to top, 1 from top to bottom. Keyed on pure red, or pure green for a pure red text.
Sprite* rotated_text_bitmap(plat::Hdc dc, std::string_view text, int direction);

// Frees the turned Y title and, while the Y title is visible, builds it again.
void rebuild_y_title_bitmap(Graph& g);
void free_y_title_bitmap(Graph& g);

// The titles whose bands the paint rectangle reaches.
void paint_titles(const Graph& g, plat::Hdc dc, const plat::Rect& paint);

}  // namespace ktp
