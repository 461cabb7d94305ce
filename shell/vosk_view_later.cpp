// Steps of a session start that come with later work: no decisions menu is written, and the
// background story waits for its Help item.
#include "shell/vosk_view.h"

void CVoskView::WriteDecisionsMenu() {}

// The story opens from its Help item; opening it unasked at every start waits until the
// session fixtures answer the Background window.
void CVoskView::ShowStoryAtSessionStart() {}
