// Edits over QLineEdit (single line) and QPlainTextEdit (ES_MULTILINE). Typed characters come
// as WM_CHAR and are handed to the widget by the default step; keys without a character (the
// caret's, Delete) reach it from WM_KEYDOWN. EN_CHANGE follows each change the user makes, and
// WM_SETTEXT on a single-line edit.
#include <QPlainTextEdit>
#include <algorithm>
#include <cstring>
#include <limits>
#include "ctl_edit_text.h"
#include "ctl_input.h"
#include "ctl_line_edit.h"
#include "ctl_qt_control.h"
#include "plat/msgbox.h"
#include "window_registry.h"

namespace plat::detail {
namespace {

// Translates edit messages into calls on one of two Qt widgets, chosen by ES_MULTILINE when the
// window is made: m_line or m_multi is set, and the other stays null. Texts and positions cross
// between the API's form and the widget's through the helpers of ctl_edit_text.h, so code here
// must know which form a number is in. The program's changes run with the widget's signals
// blocked, while the user's changes arrive through those signals and lead to EN_CHANGE.
// m_last_lines holds the last accepted multi-line text and has to follow each change, since
// refused typing is rolled back to it.
class EditControl : public QtControl {
public:
    EditControl(Hwnd hwnd, QWidget* widget) : QtControl(hwnd, widget) {
        // The casts find out which widget was built. Anything that is not a LineEditWidget has to
        // be a QPlainTextEdit, because the code below uses m_multi without a check.
        m_line = dynamic_cast<LineEditWidget*>(widget);
        m_multi = qobject_cast<QPlainTextEdit*>(widget);
        const uint32_t s = style();
        const WindowRecord* r = find_record(hwnd);
        const bool framed = (s & WS_BORDER) || (r && (r->ex_style & WS_EX_CLIENTEDGE));
        Qt::Alignment align = (s & ES_CENTER) ? Qt::AlignHCenter : ((s & ES_RIGHT) ? Qt::AlignRight : Qt::AlignLeft);
        if (m_line) {
            // The limit is the layer's, for typing only: the program's texts are never cut.
            m_line->setMaxLength(std::numeric_limits<int>::max());
            m_line->setFrame(framed);
            m_line->setAlignment(align | Qt::AlignVCenter);
            m_line->setReadOnly(s & ES_READONLY);
            if (s & ES_PASSWORD) m_line->setEchoMode(QLineEdit::Password);
            // The rules get the address of m_limit and not its value, so a limit set later by
            // EM_LIMITTEXT can reach them.
            m_line->setValidator(new TypingRules(m_line, &m_limit, (s & ES_AUTOHSCROLL) == 0));
            route_input_through_messages(m_line);
            // QLineEdit does not emit textEdited for setText, so a WM_SETTEXT cannot come through
            // here. Having `this` as context ends the connection when the control dies.
            QObject::connect(m_line, &QLineEdit::textEdited, this,
                             [this] { run_widget_handler([this] { notify_command(EN_CHANGE); }); });
        } else {
            if (!framed) m_multi->setFrameShape(QFrame::NoFrame);
            m_multi->setReadOnly(s & ES_READONLY);
            m_multi->setTabChangesFocus(false);
            m_multi->setLineWrapMode((s & ES_AUTOHSCROLL) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
            m_multi->setVerticalScrollBarPolicy((s & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            m_multi->setHorizontalScrollBarPolicy((s & WS_HSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            m_multi->document()->setDefaultTextOption(QTextOption(align));
            route_input_through_messages(m_multi);
            // A QPlainTextEdit receives its mouse input on the viewport and its keys on the edit
            // itself, so both are routed.
            route_input_through_messages(m_multi->viewport(), true);
            // Unlike textEdited, textChanged also fires for changes made by code; this is why the
            // program's paths block signals.
            QObject::connect(m_multi, &QPlainTextEdit::textChanged, this,
                             [this] { run_widget_handler([this] { user_changed_lines(); }); });
        }
        // The window's title is the first text. It goes in with signals blocked, so creation sends
        // no EN_CHANGE, and it gives m_last_lines its first value.
        set_widget_text(edit_text_to_widget(get_window_title(), multiline()));
    }

    LResult proc(Uint message, WParam wparam, LParam lparam) override {
        switch (message) {
        case WM_SETTEXT: {
            // The base class sees the message first, then the widget gets the same text. A null
            // lparam stands for an empty text.
            Control::proc(message, wparam, lparam);
            const char* text = lparam ? reinterpret_cast<const char*>(lparam) : "";
            set_widget_text(edit_text_to_widget(text, multiline()));
            set_modified(false);
            // The signals were blocked, so the notification is sent by hand, after the text and
            // the modified flag are in their final state.
            if (!multiline()) notify_command(EN_CHANGE);
            return 1;
        }
        case WM_GETTEXT: return copy_to_buffer(text(), reinterpret_cast<char*>(lparam), static_cast<int32_t>(wparam));
        // Counts bytes of the API's form without a terminator: a multi-line "a\nb" in the widget
        // answers 4. WM_GETTEXT uses the same form, so a buffer of this length plus one holds it
        // all.
        case WM_GETTEXTLENGTH: return static_cast<LResult>(text().size());
        case WM_GETDLGCODE: return dialog_code(static_cast<uint32_t>(wparam));
        case WM_CLEAR: replace_selection(QString()); return 0;
        case WM_UNDO:
        case EM_UNDO: return undo();
        case EM_CANUNDO: return m_line ? m_line->isUndoAvailable() : m_multi->document()->isUndoAvailable();
        case EM_EMPTYUNDOBUFFER: empty_undo(); return 0;
        case EM_GETSEL: return get_selection(reinterpret_cast<uint32_t*>(wparam), reinterpret_cast<uint32_t*>(lparam));
        case EM_SETSEL: set_selection(static_cast<int32_t>(wparam), static_cast<int32_t>(lparam)); return 0;
        case EM_REPLACESEL:
            replace_selection(edit_text_to_widget(lparam ? reinterpret_cast<const char*>(lparam) : "", multiline()));
            return 0;
        case EM_LIMITTEXT:
            // Changes just the stored limit; a text that is already longer stays as it is.
            m_limit = typing_limit(wparam);
            return 0;
        case EM_GETLIMITTEXT: return m_limit;
        case EM_GETMODIFY: return modified();
        case EM_SETMODIFY: set_modified(wparam != 0); return 0;
        case EM_SETREADONLY: set_read_only(wparam != 0); return 1;
        case EM_SCROLLCARET:
            if (m_multi) m_multi->ensureCursorVisible();
            return 1;
        // Lines are separated by line breaks in the text; a line wrapped on the screen still
        // counts once.
        case EM_GETLINECOUNT: return line_count(widget_text());
        case EM_LINEINDEX: return line_index(static_cast<int32_t>(wparam));
        case EM_LINELENGTH: return length_of_line_at(static_cast<int32_t>(wparam));
        case EM_LINEFROMCHAR: return line_from(static_cast<int32_t>(wparam));
        case EM_GETLINE: return copy_line(static_cast<int32_t>(wparam), reinterpret_cast<char*>(lparam));
        default: return QtControl::proc(message, wparam, lparam);
        }
    }

protected:
    bool passes_key(const QKeyEvent& key) const override {
        switch (key.key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Backspace:  // comes again as WM_CHAR 8
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape: return false;
        // Decided by key and not by its text, since Qt may give Delete a control character that
        // would fail the test at the end.
        case Qt::Key_Delete: return true;
        default: break;
        }
        if (key.matches(QKeySequence::Copy) || key.matches(QKeySequence::Cut) || key.matches(QKeySequence::Paste)) return false;
        // A key with a character arrives again as WM_CHAR.
        return key.text().isEmpty();
    }

    void on_char(uint8_t c) override {
        if (read_only()) return;
        // The style is read for each character, so a changed ES_NUMBER or case style works from
        // the next one on.
        const uint32_t s = style();
        type_character(key_receiver(), c,
                       TypingStyle{multiline(), (s & ES_NUMBER) != 0, (s & ES_UPPERCASE) != 0, (s & ES_LOWERCASE) != 0});
    }

    void on_focus(bool gained) override { notify_command(gained ? EN_SETFOCUS : EN_KILLFOCUS); }

private:
    bool multiline() const { return m_multi != nullptr; }

    // A multi-line edit wants every key but those the dialog keeps: Escape, Tab, and Enter
    // unless ES_WANTRETURN. `vk` is the key the dialog asks about (0: none).
    LResult dialog_code(uint32_t vk) const {
        LResult code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        if (!multiline()) return code;
        // Enter without ES_WANTRETURN stays with the dialog, so it can press the default button;
        // with the style, the edit claims it. A `vk` of 0 matches none of these keys and gets
        // DLGC_WANTALLKEYS.
        const bool dialogs_key = vk == VK_ESCAPE || vk == VK_TAB || (vk == VK_RETURN && !(style() & ES_WANTRETURN));
        return dialogs_key ? code : code | DLGC_WANTALLKEYS;
    }
    bool read_only() const { return m_line ? m_line->isReadOnly() : m_multi->isReadOnly(); }

    std::string get_window_title() const {
        const WindowRecord* r = find_record(hwnd());
        return r ? r->title : std::string();
    }

    QString widget_text() const { return m_line ? m_line->text() : m_multi->toPlainText(); }
    std::string text() const { return edit_text_from_widget(widget_text(), multiline()); }

    // The program's change: no notification from the widget.
    void set_widget_text(const QString& t) {
        QSignalBlocker quiet(widget());
        if (m_line) {
            m_line->setText(t);
        } else {
            m_multi->setPlainText(t);
            // Signals are blocked, so user_changed_lines does not run and the copy has to be
            // updated here.
            m_last_lines = t;
        }
    }

    // A change typed into a multi-line edit: refused beyond the limit.
    void user_changed_lines() {
        const QString now = m_multi->toPlainText();
        // The limit counts API bytes, a break being two: "ab\ncd" is 6 and is refused at a limit
        // of 5.
        if (static_cast<int32_t>(edit_text_from_widget(now, true).size()) > m_limit) {
            // The caret is read before the text is replaced, which resets it, and is cut to the
            // restored text: typing a fourth character after "abc" leaves it at 4, so it goes back
            // to 3.
            const int caret = std::min<int>(m_multi->textCursor().position(), static_cast<int>(m_last_lines.size()));
            set_widget_text(m_last_lines);
            QTextCursor cursor(m_multi->document());
            cursor.setPosition(caret);
            m_multi->setTextCursor(cursor);
            message_beep(0);
            return;
        }
        // Stored before the parent is told: its handler may set another text, and storing `now`
        // afterwards would overwrite that newer copy.
        m_last_lines = now;
        notify_command(EN_CHANGE);
    }

    // Anchor and caret in the widget's positions.
    void widget_selection(int32_t* anchor, int32_t* caret) const {
        // QLineEdit tells where the selection starts but not which end is the anchor, so the
        // anchor is the end away from the caret. For a selection from 2 to 5, a caret at 2 gives
        // anchor 5 and a caret at 5 gives anchor 2.
        if (m_line) {
            *caret = m_line->cursorPosition();
            *anchor = m_line->hasSelectedText()
                          ? (m_line->selectionStart() == *caret ? m_line->selectionEnd() : m_line->selectionStart())
                          : *caret;
            return;
        }
        const QTextCursor c = m_multi->textCursor();
        *anchor = c.anchor();
        *caret = c.position();
    }

    LResult get_selection(uint32_t* start_out, uint32_t* end_out) const {
        int32_t anchor = 0;
        int32_t caret = 0;
        widget_selection(&anchor, &caret);
        const QString t = widget_text();
        // The selection may run backwards; the answer is ordered all the same, so the direction is
        // lost to the caller.
        const uint32_t start = static_cast<uint32_t>(api_position(t, std::min(anchor, caret), multiline()));
        const uint32_t end = static_cast<uint32_t>(api_position(t, std::max(anchor, caret), multiline()));
        if (start_out) *start_out = start;
        if (end_out) *end_out = end;
        // The packed result has 16 bits for each end. Beyond 65535 it is -1, but the full values
        // have already been written through the pointers.
        if (start > 0xFFFF || end > 0xFFFF) return -1;
        return static_cast<LResult>(make_long(static_cast<uint16_t>(start), static_cast<uint16_t>(end)));
    }

    // start -1 drops the selection; end -1 (or beyond the text) means its end. The caret goes
    // to `end`.
    void set_selection(int32_t start, int32_t end) {
        const QString t = widget_text();
        int32_t anchor = 0;
        int32_t caret = 0;
        widget_selection(&anchor, &caret);
        // With start -1 the caret stays where it is and `end` is ignored.
        if (start == -1) {
            anchor = caret;
        } else {
            anchor = widget_position(t, start, multiline());
            // In a multi-line "ab\ncd", API positions 4 and 6 become 3 and 5 here, which selects
            // "cd".
            caret = end < 0 ? static_cast<int32_t>(t.size()) : widget_position(t, end, multiline());
        }
        if (m_line) {
            // The length is negative when the caret lies before the anchor; QLineEdit then selects
            // leftwards and keeps the caret on that side.
            m_line->setSelection(anchor, caret - anchor);
            if (anchor == caret) m_line->setCursorPosition(caret);
            return;
        }
        QTextCursor c(m_multi->document());
        // The first call moves anchor and caret together; the second moves the caret alone. In the
        // other order the selection would be lost.
        c.setPosition(anchor);
        c.setPosition(caret, QTextCursor::KeepAnchor);
        m_multi->setTextCursor(c);
    }

    void replace_selection(const QString& with) {
        // Keeps this change from sending EN_CHANGE, and keeps a multi-line edit from checking it
        // against the typing limit.
        QSignalBlocker quiet(widget());
        if (m_line) {
            m_line->insert(with);
            return;
        }
        m_multi->textCursor().insertText(with);
        // Without this, the next refused key would bring back the text from before the
        // replacement.
        m_last_lines = m_multi->toPlainText();
    }

    LResult undo() {
        const bool can = m_line ? m_line->isUndoAvailable() : m_multi->document()->isUndoAvailable();
        if (!can) return 0;
        // Undo sends no EN_CHANGE either; the caller learns from the result whether anything was
        // undone.
        QSignalBlocker quiet(widget());
        if (m_line) {
            m_line->undo();
        } else {
            m_multi->undo();
            m_last_lines = m_multi->toPlainText();
        }
        return 1;
    }

    void empty_undo() {
        if (m_multi) {
            m_multi->document()->clearUndoRedoStacks();
            return;
        }
        // Setting the text is the one way to clear a line edit's history; caret and selection stay.
        int32_t anchor = 0;
        int32_t caret = 0;
        widget_selection(&anchor, &caret);
        // Setting the text clears the modified flag, so it is saved here and put back last.
        const bool was_modified = modified();
        set_widget_text(m_line->text());
        m_line->setSelection(anchor, caret - anchor);
        set_modified(was_modified);
    }

    bool modified() const { return m_line ? m_line->isModified() : m_multi->document()->isModified(); }
    void set_modified(bool on) {
        if (m_line) {
            m_line->setModified(on);
        } else {
            m_multi->document()->setModified(on);
        }
    }

    void set_read_only(bool on) {
        // The style bit is changed along with the widget, so code that reads the window's style
        // sees the same state. Without a record, just the widget changes.
        if (WindowRecord* r = find_record(hwnd())) r->style = on ? (r->style | ES_READONLY) : (r->style & ~ES_READONLY);
        if (m_line) {
            m_line->setReadOnly(on);
        } else {
            m_multi->setReadOnly(on);
        }
    }

    int32_t caret_line() const {
        int32_t anchor = 0;
        int32_t caret = 0;
        widget_selection(&anchor, &caret);
        return line_of_position(widget_text(), caret);
    }

    LResult line_index(int32_t line) const {
        const QString t = widget_text();
        const int32_t start = line_start(t, line < 0 ? caret_line() : line);
        return start < 0 ? -1 : api_position(t, start, multiline());
    }

    LResult line_from(int32_t position) const {
        if (position < 0) return caret_line();
        const QString t = widget_text();
        return line_of_position(t, widget_position(t, position, multiline()));
    }

    LResult length_of_line_at(int32_t position) const {
        const QString t = widget_text();
        return line_length(t, static_cast<int32_t>(line_from(position)));
    }

    // The first 16-bit word of the buffer gives its size; the line is copied without a
    // terminator.
    LResult copy_line(int32_t line, char* buffer) const {
        if (!buffer) return 0;
        uint16_t size = 0;
        // Read before the copy overwrites it, and with memcpy because the buffer may not be
        // aligned for a 16-bit value.
        std::memcpy(&size, buffer, sizeof size);
        const QString t = widget_text();
        const int32_t start = line_start(t, line);
        if (start < 0) return 0;
        // The slice is a single line and holds no break, so it is converted as single-line text.
        const std::string bytes = edit_text_from_widget(t.mid(start, line_length(t, line)), false);
        // A size of 3 and the line "hello" copy "hel" and answer 3; the caller has to rely on that
        // count.
        const size_t n = std::min<size_t>(bytes.size(), size);
        std::memcpy(buffer, bytes.data(), n);
        return static_cast<LResult>(n);
    }

    LineEditWidget* m_line = nullptr;
    QPlainTextEdit* m_multi = nullptr;
    // In bytes of the API's form, as the program counts them.
    int32_t m_limit = kDefaultTypingLimit;
    QString m_last_lines;
};

}  // namespace

Control* make_edit_control(WindowRecord& record, QWidget* parent) {
    use_qt_widget(record);
    QWidget* widget = nullptr;
    if (record.style & ES_MULTILINE) {
        widget = new QPlainTextEdit(parent);
    } else {
        widget = new LineEditWidget(parent);
    }
    // The widget owns the new control through the QObject parent set in Control, so the caller
    // does not delete it.
    return new EditControl(record.hwnd, widget);
}

}  // namespace plat::detail
