// Cursors: the standard shapes by number, shown on the top-level widget under the pointer.
#include <QCursor>
#include <QPointer>
#include "input_state.h"
#include "plat/input.h"
#include "plat/winmsg.h"

namespace plat::detail {
namespace {

struct CursorShape {
    uint32_t idc;
    Qt::CursorShape shape;
};

constexpr CursorShape kShapes[] = {
    {IDC_ARROW, Qt::ArrowCursor}, {IDC_IBEAM, Qt::IBeamCursor}, {IDC_WAIT, Qt::WaitCursor},
    {IDC_CROSS, Qt::CrossCursor}, {IDC_UPARROW, Qt::UpArrowCursor}, {IDC_SIZENWSE, Qt::SizeFDiagCursor},
    {IDC_SIZENESW, Qt::SizeBDiagCursor}, {IDC_SIZEWE, Qt::SizeHorCursor}, {IDC_SIZENS, Qt::SizeVerCursor},
    {IDC_SIZEALL, Qt::SizeAllCursor}, {IDC_NO, Qt::ForbiddenCursor}, {IDC_HAND, Qt::PointingHandCursor},
    {IDC_APPSTARTING, Qt::BusyCursor},
};

Hcursor g_cursor = IDC_ARROW;
QPointer<QWidget> g_cursor_widget;

Qt::CursorShape shape_of(Hcursor c) {
    for (const CursorShape& s : kShapes) {
        if (s.idc == c) return s.shape;
    }
    // No cursor: nothing shows, as asked.
    return Qt::BlankCursor;
}

}  // namespace

void set_cursor_widget(QWidget* widget) {
    if (widget == g_cursor_widget) return;
    g_cursor_widget = widget;
    apply_current_cursor();
}

void apply_current_cursor() {
    if (g_cursor_widget) g_cursor_widget->setCursor(QCursor(shape_of(g_cursor)));
}

}  // namespace plat::detail

namespace plat {

Hcursor load_cursor(uint32_t idc) {
    for (const detail::CursorShape& s : detail::kShapes) {
        if (s.idc == idc) return idc;
    }
    return 0;
}

Hcursor set_cursor(Hcursor cursor) {
    const Hcursor previous = detail::g_cursor;
    detail::g_cursor = cursor;
    if (cursor != previous) detail::apply_current_cursor();
    return previous;
}

Hcursor get_cursor() { return detail::g_cursor; }

WaitCursor::WaitCursor() : m_previous(set_cursor(load_cursor(IDC_WAIT))) {}

WaitCursor::~WaitCursor() { set_cursor(m_previous); }

}  // namespace plat
