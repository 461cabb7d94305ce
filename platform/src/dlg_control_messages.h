#pragma once
// The few control messages and notification codes the dialog side sends and reads. They keep
// their usual numbers, which the standard controls answer to.
#include "plat/types.h"

namespace plat::detail {

inline constexpr Uint kBmGetCheck = 0x00F0;
inline constexpr Uint kBmSetCheck = 0x00F1;
inline constexpr Uint kBmClick = 0x00F5;
inline constexpr Uint kEmSetSel = 0x00B1;
inline constexpr Uint kEmLimitText = 0x00C5;
inline constexpr Uint kLbSetCurSel = 0x0186;
inline constexpr Uint kLbGetCurSel = 0x0188;
inline constexpr Uint kCbGetCurSel = 0x0147;
inline constexpr Uint kCbSetCurSel = 0x014E;
inline constexpr Uint kCbFindStringExact = 0x0158;

inline constexpr uint16_t kBnClicked = 0;

}  // namespace plat::detail
