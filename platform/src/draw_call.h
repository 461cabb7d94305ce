#pragma once
// Runs one drawing call on a context: the work sees the context and its opened canvas, and
// is skipped (the call still succeeding) when there is nothing to draw on.
#include "raster.h"

namespace plat::detail {

template <typename F>
bool draw_call(Hdc hdc, F&& work) {
    Dc* dc = dc_lookup(hdc);
    if (!dc) return false;
    Canvas canvas;
    if (canvas.open(*dc)) {
        work(*dc, canvas);
        canvas.close(*dc);
    }
    return true;
}

}  // namespace plat::detail
