#pragma once
// What the input side remembers between events.
#include <QPoint>
#include <QWidget>
#include <Qt>
#include "plat/types.h"

namespace plat::detail {

struct WindowRecord;

void note_pointer(const QPoint& global);
QPoint last_pointer();
void note_modifiers(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
void note_key(uint32_t vk, bool down);
bool key_is_down(uint32_t vk);

// The top-level widget whose cursor the layer sets (the one under the pointer or holding
// the capture).
void set_cursor_widget(QWidget* widget);
void apply_current_cursor();

// Activation gives the focus back to the child that had it.
void remember_focus(WindowRecord* top_level, Hwnd focus);

}  // namespace plat::detail
