#pragma once
// A picture read from a .BMP file, with the palette of its colour table, and a strip of
// equal frames side by side in one picture.
#include <cstdint>
#include <string_view>

#include "controls/dib_helpers.h"
#include "plat/types.h"

class Picture {
public:
    Picture() = default;
    virtual ~Picture() { Free(); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // True when the file was read; the palette is made when the picture has a colour table.
    bool Load(std::string_view path);
    // The whole picture unstretched at (x, y) with its palette.
    void Paint(plat::Hdc dc, int32_t x, int32_t y) const;
    void Size(int32_t& width, int32_t& height) const;
    void Free();

    const Dib& dib() const { return m_dib; }
    plat::Hpalette palette() const { return m_palette; }

private:
    Dib m_dib;
    plat::Hpalette m_palette = 0;
};

class SpriteStrip {
public:
    SpriteStrip() = default;
    virtual ~SpriteStrip();
    SpriteStrip(const SpriteStrip&) = delete;
    SpriteStrip& operator=(const SpriteStrip&) = delete;

    bool Init(std::string_view path, int32_t frame_width, int32_t frame_height);
    // Frame i (x from i x frame width) of the picture's top band, unstretched at (x, y).
    void PaintFrame(plat::Hdc dc, int32_t frame, int32_t x, int32_t y) const;

    const Picture& picture() const { return m_picture; }

private:
    Picture m_picture;
    int32_t m_frame_width = 0;
    int32_t m_frame_height = 0;
};

// The settings' About picture (a packed DIB the settings hold) unstretched at (x, y) without
// a palette; answers 1. The settings record is the shell's: it passes its picture here.
int32_t paint_record_dib(const Dib& picture, plat::Hdc dc, int32_t x, int32_t y);
void record_dib_size(const Dib& picture, int32_t& width, int32_t& height);
