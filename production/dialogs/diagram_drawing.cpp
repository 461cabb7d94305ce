/*
 * Lends the shared drawing context to a dialog: the constructor records the window, device context
 * and scale factors it replaces, and the destructor hands them back.
 */
#include "production/dialogs/diagram_drawing.h"

#include "controls/gfx_context.h"
#include "core/scaling.h"

DiagramDrawing::DiagramDrawing(plat::Hwnd dialog, plat::Hdc paint_dc, float x_factor, float y_factor)
    : m_dialog(dialog), m_x_factor(scale_factor_x()), m_y_factor(scale_factor_y()) {
    if (const GfxContext* current = gfx_current()) m_previous_window = current->window;
    gfx_use_window(dialog);
    if (paint_dc != 0) {
        m_previous_dc = gfx_swap_dc(paint_dc);
        m_swapped = true;
    }
    set_scale_factors(x_factor, y_factor);
    gfx_select_font(1);
}

DiagramDrawing::~DiagramDrawing() {
    gfx_select_font(0);
    if (m_swapped) gfx_swap_dc(m_previous_dc);
    // No rebinding when the dialog was already the bound window; without an earlier window the
    // dialog's binding is dropped.
    if (m_previous_window != 0 && m_previous_window != m_dialog) {
        gfx_use_window(m_previous_window);
    } else if (m_previous_window == 0) {
        gfx_drop_window(m_dialog);
    }
    set_scale_factors(m_x_factor, m_y_factor);
}
