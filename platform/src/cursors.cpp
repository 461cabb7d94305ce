// Cursors: the standard shapes by number, shown on the top-level widget under the pointer.
#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <vector>
#include "input_state.h"
#include "plat/input.h"
#include "plat/resource.h"
#include "plat/winmsg.h"

namespace plat::detail {
namespace {

struct CursorShape {
    uint32_t idc;
    Qt::CursorShape shape;
};

// Both load_cursor and cursor_of go by this table: a number without a row here cannot be loaded
// and would show as a blank cursor.
constexpr CursorShape kShapes[] = {
    {IDC_ARROW, Qt::ArrowCursor}, {IDC_IBEAM, Qt::IBeamCursor}, {IDC_WAIT, Qt::WaitCursor},
    {IDC_CROSS, Qt::CrossCursor}, {IDC_UPARROW, Qt::UpArrowCursor}, {IDC_SIZENWSE, Qt::SizeFDiagCursor},
    {IDC_SIZENESW, Qt::SizeBDiagCursor}, {IDC_SIZEWE, Qt::SizeHorCursor}, {IDC_SIZENS, Qt::SizeVerCursor},
    {IDC_SIZEALL, Qt::SizeAllCursor}, {IDC_NO, Qt::ForbiddenCursor}, {IDC_HAND, Qt::PointingHandCursor},
    {IDC_APPSTARTING, Qt::BusyCursor},
};

// One current cursor for the whole program, kept even while no widget is there to show it.
Hcursor g_cursor = IDC_ARROW;
// The QPointer turns null when the widget is destroyed, so apply_current_cursor never reaches a
// dead one.
QPointer<QWidget> g_cursor_widget;

// Cursors made from a program's resources, each loaded once; their handles count up from
// here, clear of the standard numbers.
constexpr Hcursor kFirstResourceCursor = 0x10000;

struct ResourceCursor {
    const CursorResource* resource;
    QCursor cursor;
};

// A handle is an index into this list plus kFirstResourceCursor, so entries may only be appended;
// removing or reordering them would change what handles already given out mean.
std::vector<ResourceCursor>& resource_cursors() {
    static std::vector<ResourceCursor> cursors;
    return cursors;
}

QCursor cursor_of(Hcursor c) {
    // The lower bound is tested before the subtraction. Handle 0x10002 is entry 2, valid only once
    // three cursors are loaded; beyond the list it falls through to the blank cursor.
    if (c >= kFirstResourceCursor && c - kFirstResourceCursor < resource_cursors().size()) {
        return resource_cursors()[c - kFirstResourceCursor].cursor;
    }
    for (const CursorShape& s : kShapes) {
        if (s.idc == c) return QCursor(s.shape);
    }
    // No cursor: nothing shows, as asked.
    return QCursor(Qt::BlankCursor);
}

}  // namespace

void set_cursor_widget(QWidget* widget) {
    if (widget == g_cursor_widget) return;
    g_cursor_widget = widget;
    // set_cursor changes only the widget of the moment, so a newly entered one may still carry an
    // older shape.
    apply_current_cursor();
}

void apply_current_cursor() {
    if (g_cursor_widget) g_cursor_widget->setCursor(cursor_of(g_cursor));
}

}  // namespace plat::detail

namespace plat {

Hcursor load_cursor(uint32_t idc) {
    for (const detail::CursorShape& s : detail::kShapes) {
        // A standard cursor's handle is its own number; 0 answers an unknown one.
        if (s.idc == idc) return idc;
    }
    return 0;
}

Hcursor load_cursor_resource(int32_t id, const char* module) {
    const CursorResource* resource = find_cursor_resource(id, module);
    if (!resource) return 0;
    std::vector<detail::ResourceCursor>& cursors = detail::resource_cursors();
    for (size_t i = 0; i < cursors.size(); ++i) {
        // The resource's address is the key, so asking again for the same resource gives the same
        // handle without decoding it twice.
        if (cursors[i].resource == resource) return detail::kFirstResourceCursor + static_cast<Hcursor>(i);
    }
    QImage image;
    // Bytes that do not decode add nothing to the list, so the next call tries again.
    if (!image.loadFromData(resource->bytes.data(), static_cast<int>(resource->bytes.size()))) return 0;
    cursors.push_back({resource, QCursor(QPixmap::fromImage(image), resource->hotspot_x, resource->hotspot_y)});
    return detail::kFirstResourceCursor + static_cast<Hcursor>(cursors.size() - 1);
}

Hcursor set_cursor(Hcursor cursor) {
    // The old handle is returned so that the caller can put it back, as WaitCursor does.
    const Hcursor previous = detail::g_cursor;
    detail::g_cursor = cursor;
    if (cursor != previous) detail::apply_current_cursor();
    return previous;
}

Hcursor get_cursor() { return detail::g_cursor; }

// Instances nest: an inner one saves the wait cursor and puts it back, and the outermost restores
// the shape from before. A cursor set in between is overwritten when the instance ends.
WaitCursor::WaitCursor() : m_previous(set_cursor(load_cursor(IDC_WAIT))) {}

WaitCursor::~WaitCursor() { set_cursor(m_previous); }

}  // namespace plat
