// Boxes of the marketing model.
#include "marketing/marketing_boxes.h"

#include "core/language.h"
#include "plat/msgbox.h"

// Puts Marketing's error texts and Yes/No/Cancel questions through the translating message box,
// without an owner window.
void marketing_error_box(const char* text) { message_box_tr(0, text, "Error", plat::MB_OK); }

int marketing_question_box(const std::string& text, const char* caption) {
    return message_box_tr(0, text.c_str(), caption, plat::MB_YESNOCANCEL | plat::MB_ICONQUESTION);
}
