/*
 * Decides what may be typed into a text field and turns single characters into Qt key events.
 * type_character filters and shapes a character, then asks the field's validator through
 * line_takes whether the resulting text would be accepted, and only then delivers the key. The
 * validator is TypingRules, which checks length and, on request, pixel width against text_room.
 * Asking beforehand is what allows a beep, since Qt drops a refused key silently.
 */
#include "ctl_line_edit.h"
#include <QStyle>
#include <QStyleOptionFrame>
#include "ctl_input.h"
#include "plat/msgbox.h"
#include "plat/text.h"

namespace plat::detail {

// The contents less Qt's two-pixel margins on each side and the caret.
int LineEditWidget::text_room() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
    // Contents 100 pixels wide leave 95 for text.
    return contents.width() - 2 * 2 - 1;
}

// The limit is held by pointer, so a changed value counts from the next check on, and the
// pointed-to number must outlive the validator.
TypingRules::TypingRules(LineEditWidget* edit, const int32_t* limit, bool fits_width)
    : QValidator(edit), m_edit(edit), m_limit(limit), m_fits_width(fits_width) {}

QValidator::State TypingRules::validate(QString& input, int&) const {
    if (input.size() > *m_limit) return Invalid;
    if (m_fits_width && m_edit->fontMetrics().horizontalAdvance(input) > m_edit->text_room()) return Invalid;
    return Acceptable;
}

namespace {

// Whether the field's rules take `ch` typed over its selection, or at its caret.
bool line_takes(const QLineEdit& line, QChar ch) {
    const QValidator* rules = line.validator();
    if (!rules) return true;
    QString after = line.text();
    const int start = line.hasSelectedText() ? line.selectionStart() : line.cursorPosition();
    // With "bc" selected in "abcd", typing X gives "aXd". Without a selection the length is 0 and
    // this is a plain insertion.
    after.replace(start, static_cast<int>(line.selectedText().size()), ch);
    int position = start + 1;
    return rules->validate(after, position) != QValidator::Invalid;
}

}  // namespace

int32_t typing_limit(uintptr_t asked) {
    constexpr uintptr_t kMost = 0x7FFFFFFE;
    // The argument is unsigned, so a negative number passed by a program arrives as a huge one and
    // also becomes the maximum.
    return static_cast<int32_t>(asked == 0 || asked > kMost ? kMost : asked);
}

void type_character(QWidget* field, uint8_t c, const TypingStyle& style) {
    switch (c) {
    case 0x08: deliver_key(field, Qt::Key_Backspace, QStringLiteral("\b")); return;
    case '\r':
    case '\n':
        if (style.multiline) deliver_key(field, Qt::Key_Return, QStringLiteral("\r"));
        return;
    case '\t':
        if (style.multiline) deliver_key(field, Qt::Key_Tab, QStringLiteral("\t"));
        return;
    default: break;
    }
    if (c < 0x20 || c == 0x7F) return;
    // A character the field cannot take is refused aloud, so that it is never lost unnoticed.
    if (style.digits_only && (c < '0' || c > '9')) {
        message_beep(0);
        return;
    }
    QChar ch(cp1252_to_unicode(c));
    // Case is changed before the check, because the other case can have a different width.
    if (style.upper) ch = ch.toUpper();
    if (style.lower) ch = ch.toLower();
    if (const auto* line = qobject_cast<const QLineEdit*>(field); line && !line_takes(*line, ch)) {
        message_beep(0);
        return;
    }
    // Qt names letter keys by their capitals, so 'a' is sent with key code 0x41 and the text "a".
    const int key = ch.unicode() < 0x80 ? ch.toUpper().unicode() : static_cast<int>(Qt::Key_unknown);
    deliver_key(field, key, QString(ch));
}

}  // namespace plat::detail
