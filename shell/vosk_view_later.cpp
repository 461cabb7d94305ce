// Steps of a session start whose dialogs, files and windows come with later work. Each keeps
// the session as it would be without them: the generator keeps the seed from the clock, no
// story shows, no decisions menu is written.
#include "shell/vosk_view.h"

void CVoskView::AskSessionSeed() {}

void CVoskView::ShowBackgroundStory() {}

void CVoskView::WriteDecisionsMenu() {}
