#pragma once
// What the dialog base needs of the main view (and, through frame_link.h, of the frame). The
// shell's main view implements it; tests use stand-ins.
#include "controls/dialog_registry.h"
#include "controls/frame_link.h"

class ViewLink {
public:
    virtual bool session_open() const = 0;
    // The translator's switch that makes new dialogs show their control ids.
    virtual bool show_ids() const = 0;
    // The view's dialog handle is the top of this registry.
    virtual DialogRegistry& dialogs() = 0;

protected:
    ~ViewLink() = default;
};

// The main view that dialogs take as their owner; null until start-up has finished.
ViewLink* active_view_link();
void set_active_view_link(ViewLink* view);
