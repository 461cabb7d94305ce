// Combo boxes over QComboBox: a drop-down list (CBS_DROPDOWNLIST) or an edit field with a list
// (CBS_DROPDOWN, CBS_SIMPLE). The height given at creation or by a move includes the dropped
// list; the window itself is as high as its closed field. CBN_SELCHANGE follows a user's choice
// (from the list, or arrow keys on the closed box); CB_SETCURSEL notifies nothing.
#include <QAbstractItemView>
#include <QComboBox>
#include <algorithm>
#include <limits>
#include <cstring>
#include "ctl_drawn_control.h"
#include "ctl_input.h"
#include "ctl_line_edit.h"
#include "ctl_qt_control.h"
#include "ctl_string_list.h"
#include "plat/input.h"
#include "qt_text.h"
#include "window_geometry.h"
#include "window_registry.h"

namespace plat::detail {
namespace {

// Applies until CB_LIMITTEXT sets another limit.
constexpr int32_t kDefaultLimit = 32767;
// The closed field: the font's cell and the frame around it.
constexpr int32_t kFieldFrame = 8;

// Reports the list's opening before Qt shows it, so that a CBN_DROPDOWN handler can still fill it,
// and its closing after Qt has handled it. on_popup is empty until the control sets it, hence the
// tests.
class ComboWidget : public QComboBox {
public:
    explicit ComboWidget(QWidget* parent) : QComboBox(parent) {}
    std::function<void(bool)> on_popup;

    void showPopup() override {
        if (on_popup) on_popup(true);
        QComboBox::showPopup();
    }
    void hidePopup() override {
        QComboBox::hidePopup();
        if (on_popup) on_popup(false);
    }
};

// Keeps two lists in step: m_items has each entry's bytes and data, the Qt box what is shown, both
// under the same index. A change to one must be made to the other. The current choice lives only
// in the Qt box.
class ComboBoxControl : public QtControl {
public:
    ComboBoxControl(WindowRecord& record, ComboWidget* combo) : QtControl(record.hwnd, combo), m_combo(combo) {
        // Otherwise Enter in the field would add the typed text to Qt's list alone, and the
        // indexes would no longer match m_items.
        combo->setInsertPolicy(QComboBox::NoInsert);
        if (editable()) {
            auto* field = new LineEditWidget(combo);
            combo->setLineEdit(field);
            // Qt's own limit would also cut text set by the program, so it is opened fully. The
            // validator gets the address of m_limit instead, and a later CB_LIMITTEXT needs no
            // call to the field.
            field->setMaxLength(std::numeric_limits<int>::max());
            combo->setCompleter(nullptr);
            field->setValidator(new TypingRules(field, &m_limit, (style() & CBS_AUTOHSCROLL) == 0));
            field->setContextMenuPolicy(Qt::NoContextMenu);
            route_input_through_messages(field);
            // textEdited fires for the user's edits and not for setText(), so text set by the
            // program sends no notifications.
            QObject::connect(field, &QLineEdit::textEdited, this, [this] {
                run_widget_handler([this] {
                    notify_command(CBN_EDITUPDATE);
                    notify_command(CBN_EDITCHANGE);
                });
            });
        }
        route_input_through_messages(combo);
        combo->on_popup = [this](bool open) { run_widget_handler([&] { notify_command(open ? CBN_DROPDOWN : CBN_CLOSEUP); }); };
        // activated fires only for a user's choice, even when the same entry is chosen again;
        // setCurrentIndex() does not raise it.
        QObject::connect(combo, qOverload<int>(&QComboBox::activated), this,
                         [this](int) { run_widget_handler([this] { notify_command(CBN_SELCHANGE); }); });
        take_height(record);
    }

    LResult proc(Uint message, WParam wparam, LParam lparam) override;

protected:
    // With an edit field, the field takes the keys; a closed list has none, so the box itself
    // does.
    QWidget* key_receiver() const override { return editable() ? static_cast<QWidget*>(m_combo->lineEdit()) : m_combo; }
    // Keys that open or walk the list go to the box, the caret's keys to its field.
    QWidget* key_target(const QKeyEvent& key) const override {
        switch (key.key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_F4: return m_combo;
        default: return key_receiver();
        }
    }
    bool passes_key(const QKeyEvent& key) const override {
        if (key.key() == Qt::Key_F4 || key.key() == Qt::Key_Delete) return true;
        // Left and Right move a caret, which a box without a field does not have, so they are held
        // back there.
        return is_navigation_key(key.key()) && (editable() || (key.key() != Qt::Key_Left && key.key() != Qt::Key_Right));
    }
    // A field gets every character, with the case styles applied. A closed list ignores control
    // characters, those below 0x20.
    void on_char(uint8_t c) override {
        const uint32_t s = style();
        if (editable()) {
            type_character(key_receiver(), c, TypingStyle{false, false, (s & CBS_UPPERCASE) != 0, (s & CBS_LOWERCASE) != 0});
        } else if (c >= 0x20) {
            // The closed list selects the next entry starting with the letter.
            deliver_key(m_combo, Qt::Key_unknown, to_qstring(std::string(1, static_cast<char>(c))));
        }
    }
    void on_focus(bool gained) override { notify_command(gained ? CBN_SETFOCUS : CBN_KILLFOCUS); }
    void font_changed(bool redraw) override {
        QtControl::font_changed(redraw);
        if (WindowRecord* r = find_record(hwnd())) take_height(*r);
    }

private:
    // The low two bits hold the kind as a number, not as separate flags, so they are compared
    // together.
    bool editable() const { return (style() & 3u) != CBS_DROPDOWNLIST; }
    int32_t item_height() const { return font_cell_height(font()); }

    // The height asked for is the dropped list's; the window keeps the closed field's.
    void take_height(WindowRecord& r) {
        const int32_t closed = item_height() + kFieldFrame;
        // A height equal to the closed one is this function's own result coming back, not a
        // request, so the remembered list height stays. With a 16-pixel cell the closed height is
        // 24; a box made 120 high remembers 120, shows (120 - 24) / 16 = 6 entries and shrinks to
        // 24.
        if (r.rect.height() != closed) m_dropped_height = r.rect.height();
        m_combo->setMaxVisibleItems(std::max(1, (m_dropped_height - closed) / std::max(1, item_height())));
        // Ends the chain if the geometry change below leads back here through WM_SIZE.
        if (r.rect.height() == closed) return;
        r.rect.bottom = r.rect.top + closed;
        apply_widget_geometry(r);
    }

    // The program's change: the widget's signals stay quiet.
    LResult select(int32_t index) {
        const QSignalBlocker quiet(m_combo);
        // An index of -1 is also how a program clears the choice; it gets CB_ERR although the
        // clearing has been done.
        if (!m_items.valid(index)) {
            m_combo->setCurrentIndex(-1);
            if (editable()) m_combo->lineEdit()->clear();
            return CB_ERR;
        }
        m_combo->setCurrentIndex(index);
        return index;
    }

    LResult add(const char* text, bool at_end, int32_t index) {
        std::string t = text ? text : "";
        // Converted before the string is moved into m_items, which leaves t without a usable
        // value.
        const QString shown = to_qstring(t);
        // Sorting may place an added entry anywhere, so the index that comes back is used for the
        // Qt box as well.
        const int32_t at = at_end ? m_items.add(std::move(t), (style() & CBS_SORT) != 0) : m_items.insert(index, std::move(t));
        if (at < 0) return CB_ERR;
        const QSignalBlocker quiet(m_combo);
        // Changing Qt's items or index can overwrite the edit field, so its text is saved here and
        // put back at the end.
        const QString field = editable() ? m_combo->lineEdit()->text() : QString();
        // The choice stays on the same entry: with entry 2 chosen, inserting at 1 makes it 3, and
        // inserting at 3 leaves it 2.
        const int current = m_combo->currentIndex();
        m_combo->insertItem(at, shown);
        // Qt selects the first entry of an empty box by itself; the old one selected nothing.
        m_combo->setCurrentIndex(current < 0 ? -1 : (current >= at ? current + 1 : current));
        if (editable()) m_combo->lineEdit()->setText(field);
        return at;
    }

    LResult remove(int32_t index) {
        if (!m_items.remove(index)) return CB_ERR;
        const QSignalBlocker quiet(m_combo);
        // Asked before the removal, because Qt then moves the choice to a neighbour; here removing
        // the chosen entry leaves none chosen.
        const bool was_current = m_combo->currentIndex() == index;
        m_combo->removeItem(index);
        if (was_current) m_combo->setCurrentIndex(-1);
        return m_items.count();
    }

    void clear() {
        m_items.clear();
        const QSignalBlocker quiet(m_combo);
        m_combo->clear();
        if (editable()) m_combo->lineEdit()->clear();
    }

    std::string text() const {
        if (editable()) return from_qstring(m_combo->lineEdit()->text());
        const ListEntry* e = m_items.at(m_combo->currentIndex());
        return e ? e->text : std::string();
    }

    // Packs the start in the low half and the end in the high half: three characters selected from
    // position 2 give 2 and 5. Without a selection both are the caret's position.
    LResult edit_selection() const {
        if (!editable()) return CB_ERR;
        const QLineEdit* field = m_combo->lineEdit();
        const int start = field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
        const int end = field->hasSelectedText() ? start + static_cast<int>(field->selectedText().size()) : start;
        return static_cast<LResult>(make_long(static_cast<uint16_t>(start), static_cast<uint16_t>(end)));
    }

    void set_edit_selection(int16_t start, int16_t end) {
        if (!editable()) return;
        QLineEdit* field = m_combo->lineEdit();
        if (start < 0) {
            field->deselect();
            return;
        }
        const int last = static_cast<int>(field->text().size());
        // A negative end means the end of the text, and a larger one is cut to it. In a text of 6,
        // start 1 and end -1 select 5 characters.
        const int to = end < 0 ? last : std::min<int>(end, last);
        field->setSelection(start, to - start);
    }

    ComboWidget* m_combo;
    StringList m_items;
    int32_t m_limit = kDefaultLimit;
    int32_t m_dropped_height = 0;
};

LResult ComboBoxControl::proc(Uint message, WParam wparam, LParam lparam) {
    // Both readings are made before the message is known; each holds only for the messages that
    // use it, and the pointer is not followed until then.
    const auto index = static_cast<int32_t>(wparam);
    const char* text = reinterpret_cast<const char*>(lparam);
    switch (message) {
    case WM_SIZE:
        if (WindowRecord* r = find_record(hwnd())) take_height(*r);
        return 0;
    case CB_ADDSTRING: return add(text, true, -1);
    case CB_INSERTSTRING: return add(text, false, index);
    case CB_DELETESTRING: return remove(index);
    case CB_RESETCONTENT: clear(); return CB_OKAY;
    case CB_GETCOUNT: return m_items.count();
    case CB_SETCURSEL: return select(index);
    // Qt's -1 for no choice is turned into CB_ERR.
    case CB_GETCURSEL: return m_combo->currentIndex() >= 0 ? m_combo->currentIndex() : CB_ERR;
    case CB_GETLBTEXT: {
        const ListEntry* e = m_items.at(index);
        if (!e) return CB_ERR;
        // No buffer size comes with this message: the caller must have room for CB_GETLBTEXTLEN
        // plus the ending zero. "Red" copies 4 bytes and returns 3; a null buffer just returns the
        // length.
        if (lparam) std::memcpy(reinterpret_cast<char*>(lparam), e->text.c_str(), e->text.size() + 1);
        return static_cast<LResult>(e->text.size());
    }
    case CB_GETLBTEXTLEN: return m_items.valid(index) ? static_cast<LResult>(m_items.at(index)->text.size()) : CB_ERR;
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
    case CB_SELECTSTRING: {
        const int32_t found = m_items.find(index, text ? text : "", message == CB_FINDSTRINGEXACT);
        // A failed search leaves the current choice as it was, for CB_SELECTSTRING too.
        if (found < 0) return CB_ERR;
        return message == CB_SELECTSTRING ? select(found) : found;
    }
    case CB_GETITEMDATA: return m_items.valid(index) ? static_cast<LResult>(m_items.at(index)->data) : CB_ERR;
    case CB_SETITEMDATA:
        if (!m_items.valid(index)) return CB_ERR;
        m_items.at(index)->data = static_cast<uintptr_t>(lparam);
        return CB_OKAY;
    case CB_SHOWDROPDOWN:
        if (wparam) {
            m_combo->showPopup();
        } else {
            m_combo->hidePopup();
        }
        return 1;
    case CB_GETDROPPEDSTATE: return m_combo->view()->isVisible() ? 1 : 0;
    case CB_LIMITTEXT:
        if (!editable()) return 0;
        // Zero asks for the largest limit. Larger values are capped before the narrowing, so the
        // limit cannot turn negative.
        m_limit = wparam == 0 ? 0x7FFFFFFE : static_cast<int32_t>(std::min<WParam>(wparam, 0x7FFFFFFE));
        return 1;
    case CB_GETEDITSEL: return edit_selection();
    case CB_SETEDITSEL:
        // The halves are read as signed numbers, so 0xFFFF arrives as -1, which
        // set_edit_selection() treats specially.
        set_edit_selection(static_cast<int16_t>(loword(static_cast<uintptr_t>(lparam))),
                           static_cast<int16_t>(hiword(static_cast<uintptr_t>(lparam))));
        return editable() ? 1 : CB_ERR;
    case CB_GETITEMHEIGHT: return item_height();
    case WM_SETTEXT: {
        // Without a field the text is that of the chosen entry and cannot be set on its own.
        if (!editable()) return CB_ERR;
        Control::proc(message, wparam, lparam);
        const QSignalBlocker quiet(m_combo->lineEdit());
        m_combo->lineEdit()->setText(to_qstring(text ? text : ""));
        return 1;
    }
    // Reads the live field or choice, so text the user has typed is included.
    case WM_GETTEXT: return copy_to_buffer(this->text(), reinterpret_cast<char*>(lparam), static_cast<int32_t>(wparam));
    case WM_GETTEXTLENGTH: return static_cast<LResult>(this->text().size());
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS | (editable() ? DLGC_HASSETSEL : 0u);
    default: return QtControl::proc(message, wparam, lparam);
    }
}

}  // namespace

Control* make_combo_box_control(WindowRecord& record, QWidget* parent) {
    use_qt_widget(record);
    auto* combo = new ComboWidget(parent);
    // The same test as editable(), made before the control exists: its constructor then puts its
    // own field into a box that is already editable.
    if ((record.style & 3u) != CBS_DROPDOWNLIST) combo->setEditable(true);
    return new ComboBoxControl(record, combo);
}

}  // namespace plat::detail
