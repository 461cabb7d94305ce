#pragma once
// Columns of a list laid over a dialog: each at the left edge of its header static, measured
// from the list's left edge.
#include <cstdint>
#include <span>
#include <vector>

#include "plat/types.h"

std::vector<int32_t> header_columns(plat::Hwnd dialog, plat::Hwnd list, std::span<const uint32_t> header_ids);
