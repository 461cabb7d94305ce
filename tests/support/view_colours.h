#pragma once
// The plain colours the department views paint with, for pixel reads in their tests.
#include "plat/gdi.h"

namespace viewtest {

constexpr plat::Colorref black = plat::rgb(0, 0, 0);
constexpr plat::Colorref white = plat::rgb(255, 255, 255);
constexpr plat::Colorref yellow = plat::rgb(255, 255, 0);
constexpr plat::Colorref lime = plat::rgb(0, 255, 0);
constexpr plat::Colorref red = plat::rgb(255, 0, 0);

}  // namespace viewtest
