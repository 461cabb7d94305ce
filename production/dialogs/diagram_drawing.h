#pragma once
// A routing drawn inside a dialog: for the scope of the drawing the shared drawing context is
// bound to the dialog (and to its paint device context when painting), the screen scale
// factors are the dialog's and font 1 is selected. Everything is put back when the scope ends,
// whatever way it ends, so the production view draws as before: font 0, the factors, the
// device context and the window the context served.
#include "plat/types.h"

class DiagramDrawing {
public:
    // paint_dc 0: the dialog's own device context.
    DiagramDrawing(plat::Hwnd dialog, plat::Hdc paint_dc, float x_factor, float y_factor);
    ~DiagramDrawing();
    DiagramDrawing(const DiagramDrawing&) = delete;
    DiagramDrawing& operator=(const DiagramDrawing&) = delete;

private:
    plat::Hwnd m_dialog;
    plat::Hwnd m_previous_window = 0;
    plat::Hdc m_previous_dc = 0;
    bool m_swapped = false;
    float m_x_factor;
    float m_y_factor;
};
