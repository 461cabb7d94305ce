#pragma once
// Decoding packed DIBs into images.
#include <QImage>
#include "plat/dib.h"

namespace plat::detail {

// The DIB's pixels as an RGB32 image, top row first; a null image on failure.
QImage decode_dib(const uint8_t* dib, size_t size);

}  // namespace plat::detail
