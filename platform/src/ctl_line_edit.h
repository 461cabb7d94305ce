#pragma once
// What the edit control and a combo box's edit field share: the line edit widget, the rules
// typing must keep, and typing one character into either kind of Qt text field.
#include <QLineEdit>
#include <QValidator>
#include <cstdint>

namespace plat::detail {

class LineEditWidget : public QLineEdit {
public:
    explicit LineEditWidget(QWidget* parent) : QLineEdit(parent) {}
    // Pixels the text may take without scrolling.
    int text_room() const;
};

// Refuses, as the user types, a text beyond `*limit` characters, and with `fits_width` one
// wider than the field shows. Texts set by the program are not checked.
class TypingRules : public QValidator {
public:
    TypingRules(LineEditWidget* edit, const int32_t* limit, bool fits_width);
    State validate(QString& input, int& position) const override;

private:
    LineEditWidget* m_edit;
    const int32_t* m_limit;
    bool m_fits_width;
};

// The typing limit EM_LIMITTEXT / CB_LIMITTEXT asks for: 0 means as much as there can be.
int32_t typing_limit(uintptr_t asked);
inline constexpr int32_t kDefaultTypingLimit = 32767;

// How a field takes typed characters.
struct TypingStyle {
    bool multiline = false;
    bool digits_only = false;
    bool upper = false;
    bool lower = false;
};

// Types one Windows-1252 character (WM_CHAR) into `field`: backspace, a line break or tab in
// a multi-line field, a printable character as the style shapes it; other controls nothing.
void type_character(QWidget* field, uint8_t c, const TypingStyle& style);

}  // namespace plat::detail
