// The main view's run log at the session's start and end.
#include "shell/vosk_view.h"

void CVoskView::StartRunLog() {
    if (m_run_log.logging_on()) m_run_log.start_log();
}

void CVoskView::LogRunSummary() { m_run_log.log_run_summary(); }
