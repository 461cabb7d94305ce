#pragma once
// The help viewer: one modeless window per program showing a help file of our own format by
// context id. The program goes on running while it is open (idle processing included).
//
// A help file is Windows-1252 text: "#ID Title" starts the topic of context id ID, the first
// topic is the contents unless ":contents ID" names another, paragraphs are separated by
// empty lines, "- " starts a list item and "{ID|text}" links to topic ID.
#include <cstdint>
#include <string>
#include "plat/types.h"

namespace plat {

enum : uint32_t { HELP_CONTEXT = 0x0001, HELP_QUIT = 0x0002, HELP_CONTENTS = 0x0003 };

// HELP_CONTEXT shows topic `data` of `file` (an unknown id shows the contents with "No help
// topic %d."); HELP_CONTENTS shows the contents; HELP_QUIT closes the viewer. A relative name
// is looked for in the current folder, then in the program's, each name ignoring letter case
// when it does not exist as written. A file that cannot be read shows the box "Cannot open
// the help file %s." (owned by `owner`) and answers false. The texts go through the layer's
// translation hook. The system profile's "Windows Help" / "M_WindowPosition" value
// ("[x,y,width,height,0]") places the viewer when it opens.
bool show_help(Hwnd owner, const char* file, uint32_t command, uintptr_t data);

namespace testing {

bool help_viewer_open();
// The context id of the topic shown; -1 when the viewer is closed or shows none.
int32_t help_topic_shown();
// The notice above the topic ("No help topic 99."), or "".
std::string help_notice_shown();
// Follows the first link to `target` in the topic shown, as a click on it would; false when
// the topic has no such link.
bool follow_help_link(int32_t target);
// The viewer's place on the desktop.
Rect help_viewer_rect();
bool save_help_viewer_png(const char* path);

}  // namespace testing
}  // namespace plat
