#pragma once
// Test hooks of the layer's cache of measured and drawn runs of text (font description and
// text): the cache must give the pixels and widths of shaping and painting afresh.
#include <cstddef>

namespace plat::testing {

// On by default; off, every call shapes and paints afresh: the reference the cache must match.
void set_text_cache_enabled(bool on);
// The most runs the cache keeps (0: the usual few thousand); a smaller bound drops the least
// recently used at once.
void set_text_cache_capacity(size_t runs);
size_t text_cache_entries();
// Runs the cache has measured since the program started (each miss).
size_t text_cache_runs_made();
// Of those, the figures laid together from their characters instead of shaped and drawn.
size_t text_cache_figures_laid();
void clear_text_cache();

}  // namespace plat::testing
