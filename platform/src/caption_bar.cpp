/*
 * Paints a caption in two layers, the fill first and the title over it, with one font built at the
 * first titled paint and kept for the rest of the run.
 */
#include "caption_bar.h"

#include <cstring>
#include <memory>

#include "font_face.h"
#include "qt_text.h"
#include "window_record.h"

namespace plat::detail {
namespace {

constexpr int32_t kCaptionTextLeft = 3;

// The caption face: bold, 8 points, the layer's sans face.
const FontRender& caption_font() {
    static const std::shared_ptr<FontRender> render = [] {
        LogFont font;
        // Negative means character height in pixels: 8 points at 96 dots per inch is 8 * 96 / 72,
        // about 11.
        font.height = -11;
        font.weight = FW_BOLD;
        std::strncpy(font.face_name, "MS Sans Serif", sizeof font.face_name - 1);
        return make_font_render(font, font.height, 0);
    }();
    return *render;
}

}  // namespace

void paint_caption_bar(QPainter& p, const WindowRecord& r, const QRect& bar) {
    p.fillRect(bar, QColor(0, 0, 128));
    if (r.title.empty()) return;
    const FontRender& font = caption_font();
    const QRect text_box = bar.adjusted(kCaptionTextLeft, 0, -kCaptionTextLeft, 0);
    // The clip, font and pen set below must not leak into the caller's later drawing.
    p.save();
    p.setClipRect(text_box);
    p.setFont(font.font);
    p.setPen(Qt::white);
    p.drawText(text_box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, to_qstring(r.title));
    p.restore();
}

}  // namespace plat::detail
