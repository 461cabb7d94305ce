#pragma once
// Nested loops for the layer's own modal windows (message boxes, file dialogs, menus, dialogs).
#include <functional>
#include "plat/types.h"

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
// other windows report themselves disabled to input.
class ModalInputScope {
public:
    explicit ModalInputScope(Hwnd allowed);
    ~ModalInputScope();
    ModalInputScope(const ModalInputScope&) = delete;
    ModalInputScope& operator=(const ModalInputScope&) = delete;
private:
    Hwnd m_previous;
};

}  // namespace plat::detail
