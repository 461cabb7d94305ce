#pragma once
// Dialogs built from resource templates: creation in template order with the dialog font,
// modal and modeless running, the dialog keys, OK and Cancel, and data exchange between
// controls and the dialog's variables.
//
//   class CLimitDlg : public plat::Dialog {
//   public:
//       CLimitDlg() : plat::Dialog(IDD_LIMIT) {}
//       int32_t m_limit = 10;
//       void do_data_exchange(plat::DataExchange& dx) override { dx.integer(IDC_LIMIT, m_limit, 1, 99); }
//   };
//   CLimitDlg dlg;
//   if (dlg.do_modal() == plat::IDOK) use(dlg.m_limit);
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "plat/dialog_units.h"
#include "plat/resource.h"
#include "plat/window.h"

namespace plat {

class DataExchange;

class Dialog : public Wnd {
public:
    // The template with this id among the program's resources (or those of `module`).
    // `parent` owns the dialog; 0 means the application's main window.
    explicit Dialog(int32_t template_id, Hwnd parent = 0, const char* module = nullptr);
    // A template held by the caller, which must outlive the dialog's window.
    explicit Dialog(const DialogTemplate& dialog_template, Hwnd parent = 0);
    ~Dialog() override;

    // Creates and initialises the dialog, shows it and serves messages until end_dialog.
    // Answers the code given to end_dialog, or -1 when the dialog cannot be created or a quit
    // ended the loop (the quit then stays for the loops outside). While it runs no other
    // window of the program takes input, the owner reports itself disabled and idle
    // processing stops; timers, posts and paints go on.
    int do_modal();
    // A modeless dialog: creates and initialises it; it shows when its template has
    // WS_VISIBLE, else when the program shows it.
    bool create();
    // Modal: the loop ends once the current handler returns and do_modal answers `code`;
    // called during initialisation, the dialog never shows. Modeless: only hides the dialog.
    void end_dialog(int code);

    // Moves values between the controls and the variables: loading (false) writes every
    // control, saving (true) reads and checks every field and stores the values only when all
    // of them pass. Answers false when a field failed (its message was shown and the focus
    // put back on it).
    bool update_data(bool save = true);
    // Names the fields; the default names none.
    virtual void do_data_exchange(DataExchange& dx);

    // WM_INITDIALOG: loads the data exchange. True gives the focus to the first tab stop.
    virtual bool on_init_dialog();
    // Command 1: saves the data exchange and, when that succeeds, ends the dialog with 1.
    virtual void on_ok();
    // Command 2 (also Escape, the close box and WM_CLOSE): ends the dialog with 2.
    virtual void on_cancel();

    // Puts a C++ control object in front of the template control with this id; its message
    // map sees the control's messages first and its class's defaults handle the rest. False
    // when there is no such control, the object already has a window, or the control is
    // handling a message right now.
    bool subclass_dlg_item(uint32_t id, Wnd& control);
    // Focuses a control the way Tab does, selecting an edit's whole text.
    void goto_dlg_ctrl(Hwnd control);
    // The button Enter presses when the focus is not on a push button; 0 means the first
    // control that calls itself the default push button, and then command 1.
    void set_def_id(uint32_t id) { m_def_id = id; }
    uint32_t get_def_id() const { return m_def_id; }

    // The dialog font's base units and the font itself (owned by the dialog; valid while
    // its window lives).
    DialogBaseUnits base_units() const { return m_units; }
    Hfont dialog_font() const { return m_font; }

protected:
    LResult default_proc(Uint message, WParam wparam, LParam lparam) override;
    MSGMAP_DECLARE()

private:
    LResult on_init_dialog_message(WParam wparam, LParam lparam);
    void on_ok_command();
    void on_cancel_command();
    Hwnd create_from_template(Hwnd owner);
    Hwnd owner_window() const;
    void release_font();

    const DialogTemplate* m_template = nullptr;
    Hwnd m_parent = 0;
    Hfont m_font = 0;
    DialogBaseUnits m_units{0, 0};
    uint32_t m_def_id = 0;
    bool m_modal = false;
    bool m_ended = false;
    int m_end_code = 0;
};

// Data exchange: each call names a control and a variable. Loading writes the variable into
// the control; saving reads the control strictly, checks the range and keeps the value until
// every field has passed. The first failure shows the layer's message (with the application
// title), puts the focus back on the control with its text selected, and makes every later
// call of the pass do nothing.
class DataExchange {
public:
    DataExchange(Hwnd dialog, bool save) : m_dialog(dialog), m_save(save) {}

    bool saving() const { return m_save; }
    bool failed() const { return m_failed; }

    // Text; a maximum of -1 means none. Loading with a maximum also limits typing.
    void text(uint32_t id, std::string& value, int32_t max_chars = -1);
    // Blanks, a sign, digits, blanks and nothing else, within 32 bits.
    void integer(uint32_t id, int32_t& value);
    void integer(uint32_t id, int32_t& value, int32_t min, int32_t max);
    // A decimal number in the C locale ('.' decimals, optional exponent), blanks around it.
    void number(uint32_t id, double& value);
    void number(uint32_t id, double& value, double min, double max);
    // 0 clear, 1 checked, 2 indeterminate.
    void check(uint32_t id, int32_t& state);
    // The index of the checked radio button in the group that starts with `first_id`
    // (to the next WS_GROUP control); -1 when none is checked.
    void radio(uint32_t first_id, int32_t& index);
    // The selected item of a list box or combo box; -1 when none.
    void list_index(uint32_t id, int32_t& index);
    void combo_index(uint32_t id, int32_t& index);
    // A combo box's text: a drop-down list selects the entry that equals it exactly.
    void combo_text(uint32_t id, std::string& value);

    // Stores the values read while saving; Dialog::update_data calls it once all passed.
    void commit();

private:
    Hwnd control(uint32_t id) const;
    void fail(Hwnd control, const std::string& message);
    // The integer and number fields; `min` and `max` both null means no range.
    template <typename T>
    void exchange_number(uint32_t id, T& value, const T* min, const T* max);
    // A state a control keeps as a number (check state, selection), set and read by message.
    void exchange_state(uint32_t id, int32_t& value, Uint set_message, Uint get_message);
    void keep(std::function<void()> store) { m_pending.push_back(std::move(store)); }

    Hwnd m_dialog;
    bool m_save;
    bool m_failed = false;
    std::vector<std::function<void()>> m_pending;
};

// What data exchange says of a whole number outside min..max, for fields checked elsewhere
// (cells and live edits), so that every number field names its range in the same words.
std::string whole_number_range_message(int32_t min, int32_t max);

// ---------------------------------------------------------------------------------------
// Dialog functions by handle. A dead handle or a missing control does nothing and answers 0.

// Ends the dialog behind `dialog` (see Dialog::end_dialog); false for another window.
bool end_dialog(Hwnd dialog, int code);

// The next (or previous) visible, enabled control with WS_TABSTOP after `control` in
// creation order, wrapping; `control` 0 starts before the first.
Hwnd get_next_dlg_tab_item(Hwnd dialog, Hwnd control, bool previous);
// The next (or previous) visible, enabled control of `control`'s group (from a WS_GROUP
// control to the next one), wrapping within the group.
Hwnd get_next_dlg_group_item(Hwnd dialog, Hwnd control, bool previous);

LResult send_dlg_item_message(Hwnd dialog, uint32_t id, Uint message, WParam wparam = 0, LParam lparam = 0);
bool set_dlg_item_text(Hwnd dialog, uint32_t id, const char* text);
// Copies at most size - 1 bytes and terminates; answers the bytes copied.
int get_dlg_item_text(Hwnd dialog, uint32_t id, char* buffer, int size);
std::string get_dlg_item_text(Hwnd dialog, uint32_t id);
// Writes the value in decimal, as a signed or an unsigned 32-bit number.
bool set_dlg_item_int(Hwnd dialog, uint32_t id, uint32_t value, bool is_signed);
// Reads leniently: blanks, a sign (signed only), the leading digits. `translated` tells
// whether a number was there and fits; without one the answer is 0. A signed value comes
// back as its two's complement bits.
uint32_t get_dlg_item_int(Hwnd dialog, uint32_t id, bool* translated, bool is_signed);

// Button states without notifications: 0 clear, 1 checked, 2 indeterminate.
bool check_dlg_button(Hwnd dialog, uint32_t id, uint32_t state);
uint32_t is_dlg_button_checked(Hwnd dialog, uint32_t id);
// Checks `check` and clears every other button with an id from `first` to `last`.
bool check_radio_button(Hwnd dialog, uint32_t first, uint32_t last, uint32_t check);
// The id of the first checked button with an id from `first` to `last`; 0 when none.
uint32_t get_checked_radio_button(Hwnd dialog, uint32_t first, uint32_t last);

// Dialog units of the dialog's font to pixels, in place.
bool map_dialog_rect(Hwnd dialog, Rect* rect);

// One background and text colour for every dialog and its static texts and buttons.
void set_dialog_colors(Colorref background, Colorref text);

}  // namespace plat
