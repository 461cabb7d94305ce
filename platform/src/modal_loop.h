#pragma once
// Nested loops for the layer's own modal windows (message boxes, file dialogs, menus, dialogs).
#include <functional>
#include "plat/types.h"

class QWidget;

namespace plat::detail {

// Runs a nested message loop, the modal depth raised by one, until `done` answers true
// (checked after every message served) or a quit arrives. Answers false when a quit ended
// it; the quit is then left for the loops outside. While it runs, idle processing stops and
// timers, posts, paints and the other program's messages flow.
bool run_modal_loop(const std::function<bool()>& done);

// Current modal depth (0 in the outermost loop).
int modal_depth();

// While one of these lives, input reaches only windows inside `allowed` (a top-level window
// of ours, or 0 for a window that is not one of ours, such as a message box): the program's
// other windows report themselves disabled to input. `window` is the Qt window that holds
// the input meanwhile (the dialog, the box), which a click on the others brings forward.
class ModalInputScope {
public:
    explicit ModalInputScope(Hwnd allowed, QWidget* window = nullptr);
    ~ModalInputScope();
    ModalInputScope(const ModalInputScope&) = delete;
    ModalInputScope& operator=(const ModalInputScope&) = delete;
private:
    Hwnd m_previous;
    QWidget* m_previous_window;
};

// Whether a box of the layer's own (a message box, a file dialog) holds the input now.
bool layer_box_holds_input();

// The window that holds the input now (the innermost), or null.
QWidget* modal_window();
// Raises and activates it: the user clicked a window it keeps from input, or that window
// became active, and would otherwise see nothing happen.
void bring_modal_window_forward();

}  // namespace plat::detail
