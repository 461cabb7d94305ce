#pragma once
// Registered window classes and the layer's own ones (standard controls, dialogs).
#include <QWidget>
#include <functional>
#include <string>
#include "plat/window.h"

namespace plat::detail {

struct WindowRecord;

struct WindowClassInfo {
    std::string name;
    uint32_t style = 0;
    Hbrush background = 0;
    Hcursor cursor = 0;
    // The layer's own classes (standard controls and the like).
    bool builtin = false;
    bool has_backing_image = true;
    // Gives the object of a window created without one; null makes a plain window.
    std::function<Wnd*()> make_object;
    // Gives the window's Qt widget; null makes the layer's host widget.
    std::function<QWidget*(WindowRecord& record, QWidget* parent)> make_widget;
    // The behaviour of the class's windows (a standard control's), which the default step of
    // every window object of the class runs; null: plain defaults.
    WndProc class_proc = nullptr;
};

// Compared ignoring ASCII case; null when unknown.
const WindowClassInfo* find_window_class(const char* name);

// A class of the layer itself: replaces any earlier definition under that name.
void register_builtin_class(WindowClassInfo info);

// Names kept for the standard controls: a program cannot register them, and creating a
// window of one fails until its builtin class exists.
bool is_reserved_class_name(const char* name);

// A program class; a name that exists already stays as it is.
bool add_program_class(const WndClass& wc);

}  // namespace plat::detail
