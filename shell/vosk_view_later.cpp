// Steps of a session start whose dialogs, files and windows come with later work. Each keeps
// the session as it would be without them: the generator keeps the seed from the clock, no
// saved session is found, no story shows, no log or decisions menu is written.
#include "shell/vosk_view.h"

void CVoskView::AskSessionSeed() {}

bool CVoskView::ResumeSession() { return false; }

void CVoskView::ShowBackgroundStory() {}

void CVoskView::StartRunLog() {}

void CVoskView::WriteDecisionsMenu() {}
