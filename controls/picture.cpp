/*
 * Loads a bitmap file together with a palette made from it, paints it whole or one frame at a
 * time, and releases both on destruction or before another load.
 */
#include "controls/picture.h"

#include "plat/gdi.h"

bool Picture::Load(std::string_view path) {
    // Released first, so that a failed read leaves no old palette behind.
    Free();
    m_dib = dib_read_file(path);
    if (m_dib.empty()) return false;
    m_palette = dib_create_palette(m_dib);
    return true;
}

void Picture::Paint(plat::Hdc dc, int32_t x, int32_t y) const { dib_paint_at(dc, m_dib, x, y, m_palette); }

void Picture::Size(int32_t& width, int32_t& height) const { record_dib_size(m_dib, width, height); }

void Picture::Free() {
    if (m_palette) plat::delete_object(m_palette);
    // SpriteStrip's destructor calls this and the Picture's own then calls it again; the zeroed
    // handle keeps the palette from being deleted twice.
    m_palette = 0;
    dib_free(m_dib);
}

SpriteStrip::~SpriteStrip() { m_picture.Free(); }

bool SpriteStrip::Init(std::string_view path, int32_t frame_width, int32_t frame_height) {
    if (!m_picture.Load(path)) return false;
    m_frame_width = frame_width;
    m_frame_height = frame_height;
    return true;
}

void SpriteStrip::PaintFrame(plat::Hdc dc, int32_t frame, int32_t x, int32_t y) const {
    // Frame 3 of a strip with 16-pixel frames is taken from x 48 to 64.
    const int32_t left = frame * m_frame_width;
    dib_paint(dc, plat::Rect{x, y, x + m_frame_width, y + m_frame_height}, m_picture.dib(),
              plat::Rect{left, 0, left + m_frame_width, m_frame_height}, m_picture.palette());
}

int32_t paint_record_dib(const Dib& picture, plat::Hdc dc, int32_t x, int32_t y) {
    dib_paint_at(dc, picture, x, y, 0);
    return 1;
}

void record_dib_size(const Dib& picture, int32_t& width, int32_t& height) {
    width = picture.empty() ? 0 : dib_width(picture.bytes);
    height = picture.empty() ? 0 : dib_height(picture.bytes);
}
