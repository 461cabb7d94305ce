#pragma once
// The plain boxes Marketing shows without a window of its own: the "Error" boxes of its table
// checks and the Yes/No/Cancel questions that stand in for decision dialogs not built yet.
#include <string>

// Box with the text captioned "Error" and an OK button, both translated.
void marketing_error_box(const char* text);
// Translated Yes/No/Cancel question; answers IDYES, IDNO or IDCANCEL.
int marketing_question_box(const std::string& text, const char* caption);
