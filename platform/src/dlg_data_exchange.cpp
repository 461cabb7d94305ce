// Data exchange: strict readers with range checks on saving, plain writes on loading. A
// failure shows the layer's message and leaves every variable as it was.
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "plat/controls.h"
#include "dlg_layer_message.h"
#include "dlg_navigation.h"
#include "dlg_number_text.h"
#include "plat/control_styles.h"
#include "plat/dialog.h"
#include "plat/msgbox.h"
#include "plat/window.h"

namespace plat {
namespace {

using detail::layer_message;

// The integer field and whole_number_range_message share this text, so a range is worded the same
// from either path.
constexpr const char* kWholeNumberRange = "Enter a whole number from %1 to %2.";

// The radio buttons of the group that starts at `first`, in creation order.
std::vector<Hwnd> radio_group(Hwnd first) {
    // The walk starts at `first`, whose own WS_GROUP does not stop it; the next sibling with
    // WS_GROUP does. Other controls in between are passed over without ending the group, so
    // positions count radio buttons only: radio, label, radio, then a button with WS_GROUP gives
    // two entries, 0 and 1.
    std::vector<Hwnd> radios;
    for (Hwnd c = first; c; c = get_window(c, GW_HWNDNEXT)) {
        if (c != first && (static_cast<uint32_t>(get_window_long(c, GWL_STYLE)) & WS_GROUP)) break;
        if (detail::dialog_code(c, 0) & DLGC_RADIOBUTTON) radios.push_back(c);
    }
    return radios;
}

}  // namespace

std::string whole_number_range_message(int32_t min, int32_t max) {
    return layer_message(kWholeNumberRange, std::to_string(min), std::to_string(max));
}

// A zero handle makes each exchange return at once, so an id without a control neither fails nor
// touches its variable.
Hwnd DataExchange::control(uint32_t id) const { return get_dlg_item(m_dialog, id); }

// The first failure drops the stores gathered so far, and m_failed makes the remaining exchanges
// return early, so one pass shows one message. The focus moves after the message, which leaves the
// keyboard on the refused control.
void DataExchange::fail(Hwnd control, const std::string& message) {
    m_failed = true;
    m_pending.clear();
    message_box(m_dialog, message.c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
    detail::focus_and_select(control);
}

// Stores run in the order they were gathered, so the later one wins if two exchanges share a
// variable. Dialog::update_data gets here only after a saving pass in which nothing failed.
void DataExchange::commit() {
    for (const std::function<void()>& store : m_pending) store();
    m_pending.clear();
}

// A negative max_chars means no limit. Otherwise the limit goes to the control before the text on
// loading, and the size is checked again on saving: with a limit of 3, "abcd" has size 4 and is
// refused, while "abc" passes.
void DataExchange::text(uint32_t id, std::string& value, int32_t max_chars) {
    const Hwnd c = control(id);
    if (m_failed || !c) return;
    if (!m_save) {
        if (max_chars >= 0) send_message(c, EM_LIMITTEXT, static_cast<WParam>(max_chars));
        set_window_text(c, value.c_str());
        return;
    }
    std::string typed = get_window_text(c);
    if (max_chars >= 0 && typed.size() > static_cast<size_t>(max_chars)) {
        fail(c, layer_message("Enter no more than %1 characters.", std::to_string(max_chars)));
        return;
    }
    // The lambda owns the text but refers to the variable, which must therefore stay alive until
    // commit runs.
    keep([&value, typed = std::move(typed)] { value = typed; });
}

// What sets integers and numbers apart: how they are read and shown, and what a failure says.
template <typename T>
struct NumberField;

template <>
struct NumberField<int32_t> {
    static std::optional<int32_t> read(std::string_view text) { return detail::read_strict_integer(text); }
    // A whole number too large for the field is no "not a number": it gets the range.
    static bool beyond_range(std::string_view text) { return detail::is_whole_number_text(text); }
    static std::string text(int32_t value) { return std::to_string(value); }
    // These limits stand in the range message when the caller gave none: -2147483648 to
    // 2147483647.
    static constexpr int32_t kLowest = std::numeric_limits<int32_t>::min();
    static constexpr int32_t kHighest = std::numeric_limits<int32_t>::max();
    static constexpr const char* kNotANumber = "Enter a whole number.";
    static constexpr const char* kOutOfRange = kWholeNumberRange;
};

template <>
struct NumberField<double> {
    static std::optional<double> read(std::string_view text) { return detail::read_strict_number(text); }
    // Unreadable text gets kNotANumber here, whatever its size; the shared template still needs
    // kLowest and kHighest in order to compile.
    static bool beyond_range(std::string_view) { return false; }
    static std::string text(double value) { return detail::number_text(value); }
    // For a double, min() is the smallest positive normal value, so the most negative one has to
    // come from lowest().
    static constexpr double kLowest = std::numeric_limits<double>::lowest();
    static constexpr double kHighest = std::numeric_limits<double>::max();
    static constexpr const char* kNotANumber = "Enter a number.";
    static constexpr const char* kOutOfRange = "Enter a number from %1 to %2.";
};

// Null bounds mean an unbounded field. On saving, the order of the tests picks the message: for an
// integer from 1 to 10, "99999999999" does not fit an int32_t but is a whole number and gets the
// range, "abc" gets kNotANumber, and "11" is read and then fails the bounds.
template <typename T>
void DataExchange::exchange_number(uint32_t id, T& value, const T* min, const T* max) {
    using Field = NumberField<T>;
    const Hwnd c = control(id);
    if (m_failed || !c) return;
    if (!m_save) {
        set_window_text(c, Field::text(value).c_str());
        return;
    }
    const std::string typed = get_window_text(c);
    const std::optional<T> read = Field::read(typed);
    if (!read && Field::beyond_range(typed)) {
        fail(c, layer_message(Field::kOutOfRange, Field::text(min ? *min : Field::kLowest),
                              Field::text(max ? *max : Field::kHighest)));
        return;
    }
    if (!read) {
        fail(c, layer_message(Field::kNotANumber));
        return;
    }
    if (min && max && (*read < *min || *read > *max)) {
        fail(c, layer_message(Field::kOutOfRange, Field::text(*min), Field::text(*max)));
        return;
    }
    keep([&value, v = *read] { value = v; });
}

void DataExchange::integer(uint32_t id, int32_t& value) { exchange_number<int32_t>(id, value, nullptr, nullptr); }

void DataExchange::integer(uint32_t id, int32_t& value, int32_t min, int32_t max) {
    exchange_number(id, value, &min, &max);
}

void DataExchange::number(uint32_t id, double& value) { exchange_number<double>(id, value, nullptr, nullptr); }

void DataExchange::number(uint32_t id, double& value, double min, double max) {
    exchange_number(id, value, &min, &max);
}

// The value travels as the message's WParam on loading and comes back as its result on saving. For
// lists and combo boxes -1 means no selection in both directions, so it needs no special case. The
// control is read now, but the variable changes only in commit.
void DataExchange::exchange_state(uint32_t id, int32_t& value, Uint set_message, Uint get_message) {
    const Hwnd c = control(id);
    if (m_failed || !c) return;
    if (!m_save) {
        send_message(c, set_message, static_cast<WParam>(value));
        return;
    }
    keep([&value, v = static_cast<int32_t>(send_message(c, get_message))] { value = v; });
}

void DataExchange::check(uint32_t id, int32_t& state) {
    exchange_state(id, state, BM_SETCHECK, BM_GETCHECK);
}

void DataExchange::radio(uint32_t first_id, int32_t& index) {
    const Hwnd c = control(first_id);
    if (m_failed || !c) return;
    const std::vector<Hwnd> radios = radio_group(c);
    if (!m_save) {
        // Each button is sent a state, not just the chosen one, so an index outside the group,
        // such as -1, leaves them all unchecked.
        for (size_t i = 0; i < radios.size(); ++i) {
            send_message(radios[i], BM_SETCHECK, static_cast<int32_t>(i) == index ? 1 : 0);
        }
        return;
    }
    // The value stays -1 when no button is checked; otherwise the first checked one ends the
    // search.
    int32_t checked = -1;
    for (size_t i = 0; i < radios.size() && checked < 0; ++i) {
        if (send_message(radios[i], BM_GETCHECK) == 1) checked = static_cast<int32_t>(i);
    }
    keep([&index, checked] { index = checked; });
}

void DataExchange::list_index(uint32_t id, int32_t& index) {
    exchange_state(id, index, LB_SETCURSEL, LB_GETCURSEL);
}

void DataExchange::combo_index(uint32_t id, int32_t& index) {
    exchange_state(id, index, CB_SETCURSEL, CB_GETCURSEL);
}

void DataExchange::combo_text(uint32_t id, std::string& value) {
    const Hwnd c = control(id);
    if (m_failed || !c) return;
    if (m_save) {
        keep([&value, typed = get_window_text(c)] { value = typed; });
        return;
    }
    // The low two bits hold the combo box type. A CBS_DROPDOWNLIST box has no edit field to write
    // to, so its text can only be shown by selecting an entry.
    const bool list_only = (static_cast<uint32_t>(get_window_long(c, GWL_STYLE)) & 0x3) == CBS_DROPDOWNLIST;
    if (!list_only) {
        set_window_text(c, value.c_str());
        return;
    }
    // Only the entry that equals the text, or none: a prefix never picks another entry.
    const LResult found =
        send_message(c, CB_FINDSTRINGEXACT, static_cast<WParam>(-1), reinterpret_cast<LParam>(value.c_str()));
    // A failed search returns -1, and passing that on clears the selection.
    send_message(c, CB_SETCURSEL, static_cast<WParam>(found));
}

}  // namespace plat
