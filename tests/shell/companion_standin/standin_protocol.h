#pragma once
// What the companion link's tests and their stand-in companion agree on.
#include "plat/winmsg.h"

namespace standin {

inline constexpr const char* kProgram = "companion_standin";
inline constexpr const char* kFrameClass = "StandInCompanion";
// Its text is the block's text the next hand-over writes.
inline constexpr const char* kBlockClass = "StandInBlock";
// Its text logs "message/wParam/lParam " of every 1566 received, in decimal, and "shown " when
// the simulator shows the companion.
inline constexpr const char* kLogClass = "StandInLog";
// Its text is the command-line tail the stand-in was started with.
inline constexpr const char* kArgumentClass = "StandInArgument";

enum : plat::Uint {
    kHandOver = plat::WM_USER + 1,  // writes the block (code wParam) and posts 1567 (1)
    kFinish = plat::WM_USER + 2,    // writes an exit block, posts 1567 (2) and ends
    kPostRaw = plat::WM_USER + 3,   // posts 1567 (wParam) without writing anything
};

}  // namespace standin
