// The tracer's settings: each stored, then the tracer is built again from all of them.
#include "graphlib/export_frame.h"
#include "graphlib/layout.h"
#include "graphlib/tracer.h"

using namespace ktp;

namespace {

// Passes the graph's settings to the store and then rebuilds, so the setters below differ only in
// the field they write. The order matters: rebuild_tracer receives just the graph, and the new
// value reaches it through g.tracer alone.
template <typename Store>
int32_t tracer_setter(KtpGraphHandle handle, Store store) {
    return with_graph(handle, [&](Graph& g) {
        store(g.tracer);
        rebuild_tracer(g);
    });
}

}  // namespace

// Independent of the value box's flag; the graph holds a tracer object while either of the two is
// on.
int32_t KtpSetTracerLineVisible(KtpGraphHandle h, int32_t on) {
    return tracer_setter(h, [&](TracerSettings& t) { t.line_visible = on; });
}
int32_t KtpSetTracerLineActive(KtpGraphHandle h, int32_t activation) {
    return tracer_setter(h, [&](TracerSettings& t) { t.line_active = activation; });
}
// The number is stored as given, with no range check at this point.
int32_t KtpSetTracerLineType(KtpGraphHandle h, int32_t type) {
    return tracer_setter(h, [&](TracerSettings& t) { t.line_type = type; });
}
int32_t KtpSetTracerLineColor(KtpGraphHandle h, uint32_t color) {
    return tracer_setter(h, [&](TracerSettings& t) { t.line_color = color; });
}
int32_t KtpSetTracerLineWidth(KtpGraphHandle h, int32_t pixels) {
    return tracer_setter(h, [&](TracerSettings& t) { t.line_width = pixels; });
}
int32_t KtpSetTracerValVisible(KtpGraphHandle h, int32_t on) {
    return tracer_setter(h, [&](TracerSettings& t) { t.val_visible = on; });
}
int32_t KtpSetTracerValActive(KtpGraphHandle h, int32_t activation) {
    return tracer_setter(h, [&](TracerSettings& t) { t.val_active = activation; });
}
int32_t KtpSetTracerValType(KtpGraphHandle h, int32_t type) {
    return tracer_setter(h, [&](TracerSettings& t) { t.val_type = type; });
}
int32_t KtpSetTracerValColor(KtpGraphHandle h, uint32_t color) {
    return tracer_setter(h, [&](TracerSettings& t) { t.val_color = color; });
}
int32_t KtpSetTracerValBkColor(KtpGraphHandle h, uint32_t color) {
    return tracer_setter(h, [&](TracerSettings& t) { t.val_bk_color = color; });
}
// The setting is a LogFont and not a font handle, so copy_font turns the caller's handle into one
// before it is stored.
int32_t KtpSetTracerValFont(KtpGraphHandle h, plat::Hfont font) {
    return tracer_setter(h, [&](TracerSettings& t) { t.val_font = copy_font(font); });
}
