#pragma once
// What the simulator and its guided-run companion say to each other: the two window messages
// and their kinds, the query the companion asks, its window's title, the hand-over file of one
// command block and the decisions menu file. Both programs build on these; neither declares them again.
#include <cstddef>

#include "plat/types.h"

// Simulator to companion: wParam 1 start (lParam the frame's low 16 bits), 3 continue (lParam
// the code just carried out).
inline constexpr plat::Uint MSG_COMPANION_STEP = 1566;
inline constexpr plat::WParam COMPANION_START = 1;
inline constexpr plat::WParam COMPANION_CONTINUE = 3;
// Companion to the simulator's frame: wParam 1 carry out the hand-over block, 2 the script has
// finished.
inline constexpr plat::Uint MSG_COMPANION_COMMAND = 1567;
inline constexpr plat::WParam COMPANION_EXECUTE = 1;
inline constexpr plat::WParam COMPANION_FINISHED = 2;
// Asked of the frame; answered 1.
inline constexpr plat::Uint MSG_PROGRAM_QUERY = 0x4C0;

inline constexpr const char* COMPANION_WINDOW_TITLE = "App Tutorial";
inline constexpr const char* HANDOVER_FILE = "WIZBIN.TMP";
inline constexpr size_t HANDOVER_BLOCK_BYTES = 1044;
// Written by the simulator at every session start, read by the Decisions browser.
inline constexpr const char* DECISIONS_MENU_FILE = "voskdec.mnu";
