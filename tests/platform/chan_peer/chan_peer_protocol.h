#pragma once
// What the channel tests and their peer program agree on: window titles and classes, the
// tails that change how the peer starts, and the private messages its windows answer.
#include "plat/winmsg.h"

namespace chanpeer {

inline constexpr const char* kProgram = "chan_peer";

// Tails that make the peer misbehave; any other tail is shown by its tail window.
inline constexpr const char* kNeverJoin = "never-join";    // ends before joining
inline constexpr const char* kWrongToken = "wrong-token";  // joins with a token of its own
inline constexpr const char* kNoArgument = "(no argument)";  // the tail window without one

inline constexpr const char* kFrameClass = "ChanPeerFrame";
inline constexpr const char* kFrameTitle = "Peer Frame";
inline constexpr const char* kTailTitleClass = "ChanPeerTail";  // its title is the tail
inline constexpr const char* kHiddenTitle = "Peer Hidden";
inline constexpr const char* kClosableTitle = "Peer Closable";
inline constexpr const char* kRecorderTitle = "Peer Recorder";
inline constexpr const char* kSharedTitle = "Shared Title";  // the test has one too
inline constexpr const char* kTestTargetTitle = "Sim Target";
inline constexpr uint32_t kChildId = 7;
inline constexpr const char* kChildTitle = "child seven";

// Answered by the frame.
enum : plat::Uint {
    kAdd = plat::WM_USER + 1,        // answers wParam + lParam as 32-bit signed values
    kCallBack = plat::WM_USER + 2,   // sends message lParam to window wParam; answers its result + 1
    kStall = plat::WM_USER + 3,      // blocks for wParam milliseconds without serving anything
    kPostBack = plat::WM_USER + 4,   // posts message lParam (wParam 7) to the low 16 bits of wParam
    kOpenPopup = plat::WM_USER + 5,  // opens popup lParam of frame wParam at (20, 30); answers the result
    kFindTarget = plat::WM_USER + 6, // answers find_window(null, kTestTargetTitle)
    kSendPointer = plat::WM_USER + 7,  // sends message lParam to window wParam with a pointer
    kSetSendTimeout = plat::WM_USER + 8,  // the peer's sends wait wParam milliseconds at most
    kSendThenPost = plat::WM_USER + 9,  // sends message lParam to window wParam, then posts lParam + 1
};

// A hidden modeless dialog whose WM_COMMAND messages the recorder logs too. Its combo box and list
// box hold kItems; control 2 is not a Cancel button.
inline constexpr const char* kDialogTitle = "Peer Dialog";
enum : uint32_t { kCheckId = 10, kHiddenButtonId = 11, kDisabledButtonId = 12, kComboId = 20, kListId = 30, kEditId = 40 };
inline constexpr const char* kItems[] = {"Alpha", "Beta", "Gamma"};

// The recorder logs every message it receives, but its text messages, as "message/wParam "
// with both numbers in decimal; its text is that log.
inline constexpr plat::Uint kRecorderClear = plat::WM_USER + 20;  // empties the log, unlogged

}  // namespace chanpeer
