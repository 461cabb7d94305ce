/*
 * Selects a drawing object into a device context on construction; on destruction selects the
 * previous one back and deletes the object. The derived classes only supply a pen, brush or font
 * to the base. Scopes on one context must nest, since each puts back what it found selected.
 */
#pragma once
// Drawing objects selected into a context for the life of a scope, then put back and deleted.
#include "plat/gdi.h"

namespace ktp {

class SelectedObject {
public:
    SelectedObject(plat::Hdc dc, plat::Hgdiobj object) : dc_(dc), object_(object), old_(plat::select_object(dc, object)) {}
    ~SelectedObject() {
        // The old object goes back first, because a GDI object must not be deleted while it is
        // selected.
        plat::select_object(dc_, old_);
        plat::delete_object(object_);
    }
    // A copy would restore and delete the same object a second time.
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

private:
    plat::Hdc dc_;
    plat::Hgdiobj object_;
    plat::Hgdiobj old_;
};

class SelectedPen : public SelectedObject {
public:
    SelectedPen(plat::Hdc dc, uint32_t style, int32_t width, plat::Colorref color)
        : SelectedObject(dc, plat::create_pen(style, width, color)) {}
};

class SelectedBrush : public SelectedObject {
public:
    SelectedBrush(plat::Hdc dc, plat::Colorref color) : SelectedObject(dc, plat::create_solid_brush(color)) {}
};

class SelectedFont : public SelectedObject {
public:
    SelectedFont(plat::Hdc dc, const plat::LogFont& font) : SelectedObject(dc, plat::create_font_indirect(font)) {}
    // Takes the font over: it is deleted when the scope ends, so the caller must not use it
    // afterwards.
    SelectedFont(plat::Hdc dc, plat::Hfont font) : SelectedObject(dc, font) {}
};

}  // namespace ktp
