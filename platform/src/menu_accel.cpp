// Accelerator tables and their translation. An application-wide event filter sees a key
// before the window it is aimed at and before the shortcut machinery that carries the menu
// bar's mnemonics, so an accelerator wins over a bar mnemonic on the same key. Only the
// outermost loop translates (no modal dialog, message box or popup open).
#include <QApplication>
#include <QKeyEvent>
#include <unordered_map>
#include <vector>
#include "accelerator_keys.h"
#include "key_map.h"
#include "layer_check.h"
#include "menu_enabling.h"
#include "message_pump.h"
#include "modal_loop.h"
#include "plat/menu.h"
#include "plat/window.h"
#include "window_registry.h"

namespace plat::detail {
namespace {

std::unordered_map<Haccel, std::vector<Accelerator>> g_tables;
Haccel g_next_table = 1;
std::unordered_map<Hwnd, Haccel> g_window_tables;

uint8_t accel_modifiers(Qt::KeyboardModifiers m) {
    uint8_t out = 0;
    if (m & Qt::ShiftModifier) out |= ACCEL_SHIFT;
    if (m & Qt::ControlModifier) out |= ACCEL_CONTROL;
    if (m & Qt::AltModifier) out |= ACCEL_ALT;
    return out;
}

// The accelerating window (a top-level one) a key aimed at `receiver` belongs to, if it has
// a table and takes input now.
WindowRecord* accelerating_window(QObject* receiver) {
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget) return nullptr;
    WindowRecord* top = top_level_of(record_from_widget(widget));
    if (!top || !record_enabled(top) || input_blocked_for(top)) return nullptr;
    return g_window_tables.count(top->hwnd) ? top : nullptr;
}

const Accelerator* match(Haccel table, const QKeyEvent& e) {
    auto it = g_tables.find(table);
    if (it == g_tables.end()) return nullptr;
    const uint32_t vk = virtual_key_from_qt(e.key(), e.modifiers().testFlag(Qt::KeypadModifier));
    if (vk == 0) return nullptr;
    const uint8_t modifiers = accel_modifiers(e.modifiers());
    for (const Accelerator& a : it->second) {
        if (a.key == vk && a.modifiers == modifiers) return &a;
    }
    return nullptr;
}

class AcceleratorFilter : public QObject {
protected:
    bool eventFilter(QObject* receiver, QEvent* e) override {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride) return false;
        if (modal_depth() > 0 || QApplication::activePopupWidget()) return false;
        WindowRecord* top = accelerating_window(receiver);
        if (!top) return false;
        const Accelerator* a = match(g_window_tables[top->hwnd], *static_cast<QKeyEvent*>(e));
        if (!a) return false;
        // Claiming the override keeps the bar's mnemonic from taking the key; the press that
        // follows fires the command.
        e->accept();
        if (e->type() == QEvent::ShortcutOverride) return true;
        const Hwnd hwnd = top->hwnd;
        const uint16_t command = a->command;
        if (accelerator_command_enabled(hwnd, command)) {
            send_message(hwnd, WM_COMMAND, make_wparam(command, 1), 0);
        }
        return true;
    }
};

void install_filter() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // Lives as long as the application.
    qApp->installEventFilter(new AcceleratorFilter);
}

}  // namespace

bool post_accelerator_command(uint32_t virtual_key, uint8_t modifiers) {
    if (modal_depth() > 0 || QApplication::activePopupWidget()) return false;
    for (const auto& [hwnd, table] : g_window_tables) {
        WindowRecord* top = find_record(hwnd);
        if (!top || !record_enabled(top) || input_blocked_for(top)) continue;
        const auto entries = g_tables.find(table);
        if (entries == g_tables.end()) continue;
        for (const Accelerator& a : entries->second) {
            if (a.key != virtual_key || a.modifiers != modifiers) continue;
            if (!accelerator_command_enabled(hwnd, a.command)) return false;
            post_message(hwnd, WM_COMMAND, make_wparam(a.command, 1), 0);
            return true;
        }
    }
    return false;
}

}  // namespace plat::detail

namespace plat {

using namespace detail;

Haccel create_accelerator_table(std::span<const Accelerator> entries) {
    check_layer_thread();
    if (entries.empty()) return 0;
    const Haccel handle = g_next_table++;
    if (g_next_table == 0) g_next_table = 1;
    g_tables[handle] = std::vector<Accelerator>(entries.begin(), entries.end());
    return handle;
}

Haccel load_accelerators(int32_t id, const char* module) {
    const AcceleratorTable* table = find_accelerators(id, module);
    return table ? create_accelerator_table(table->entries) : 0;
}

bool destroy_accelerator_table(Haccel table) {
    check_layer_thread();
    return g_tables.erase(table) > 0;
}

bool set_window_accelerators(Hwnd hwnd, Haccel table) {
    check_layer_thread();
    WindowRecord* r = find_record(hwnd);
    if (!r || r->is_child()) return false;
    if (table == 0) {
        g_window_tables.erase(r->hwnd);
        return true;
    }
    if (!g_tables.count(table)) return false;
    install_filter();
    g_window_tables[r->hwnd] = table;
    return true;
}

Haccel get_window_accelerators(Hwnd hwnd) {
    WindowRecord* r = find_record(hwnd);
    if (!r) return 0;
    auto it = g_window_tables.find(r->hwnd);
    return it == g_window_tables.end() ? 0 : it->second;
}

}  // namespace plat
