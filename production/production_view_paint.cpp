// The production view's painting and mouse: the title bar, the "Machines" caption and one box
// per machine, drawn whole on paint and column by column as the floor runs; a click on a box
// asks for that machine's waiting work orders.
#include <algorithm>
#include <string>

#include "controls/frame_link.h"
#include "controls/gfx_context.h"
#include "core/fonts.h"
#include "core/language.h"
#include "department/department_host.h"
#include "plat/gdi.h"
#include "plat/input.h"
#include "plat/window.h"
#include "production/list_lookup.h"
#include "production/machine_box.h"
#include "production/planning/machine_load.h"
#include "production/production_view.h"

namespace {

constexpr plat::Colorref kCaptionGrey = plat::rgb(128, 128, 128);

// Each half of lparam is a signed 16-bit coordinate. The cast to int16_t keeps negative ones:
// 0xFFFB becomes -5, where the plain word would read as 65531 and miss everything.
int32_t mouse_x(plat::LParam lparam) { return static_cast<int16_t>(plat::loword(static_cast<uintptr_t>(lparam))); }
int32_t mouse_y(plat::LParam lparam) { return static_cast<int16_t>(plat::hiword(static_cast<uintptr_t>(lparam))); }

}  // namespace

// Worked out anew on each call. Drawing, hit testing and layout all pass it to machine_box_frame,
// so a click finds a box where it was last placed.
bool CProductionView::guided() const { return m_guided || (host() && host()->companion_running()); }

// Guards the drawing the model asks for outside WM_PAINT. Without it a running shop floor would
// draw boxes while another department is on show.
bool CProductionView::boxes_drawable() const {
    return m_model && hwnd() && active() && host() && host()->current_department() == this;
}

void CProductionView::paint_caption(plat::Hdc dc) {
    const plat::Hfont font = create_font(language_font("Ms Sans Serif"), 14, true, true, false, false);
    const plat::Hgdiobj previous = plat::select_object(dc, font);
    plat::set_bk_mode(dc, plat::TRANSPARENT);
    plat::set_text_color(dc, kCaptionGrey);
    const std::string caption = translate_text("Machines");
    plat::text_out(dc, 5, 34, caption.c_str(), static_cast<int32_t>(caption.size()));
    // The old font goes back first, because GDI cannot properly delete a font that is still
    // selected into a device context.
    plat::select_object(dc, previous);
    plat::delete_object(font);
}

void CProductionView::OnPaint() {
    plat::PaintStruct ps;
    const plat::Hdc dc = plat::begin_paint(hwnd(), &ps);
    if (dc) {
        DrawTitleBar(dc);
        paint_caption(dc);
        // While a button's tip is being taken away only the background is wanted back.
        const FrameLink* frame = frame_link();
        if (m_model && !(frame && frame->hiding_tip())) {
            SelectForDrawing();
            // The canvas draws through the shared graphics context, so that context is pointed at
            // the paint's own device context for the boxes and put back afterwards.
            const plat::Hdc previous = gfx_swap_dc(dc);
            GfxBoxCanvas canvas;
            const bool total_load = m_model->total_load_view != 0;
            // Done over the whole list before the first box, so that no box is drawn ahead of a
            // change of scale.
            if (total_load) raise_load_scales(m_model->machine_list);
            for (int16_t i = 0; i < m_model->machine_list.count(); ++i)
                if (const RMachine* machine = m_model->machine_list.Get(i))
                    draw_machine_box(canvas, *machine, machine_box_frame(*machine, guided()), total_load);
            gfx_swap_dc(previous);
        }
    }
    // Called even when begin_paint gave no device context, as the two calls must be paired.
    plat::end_paint(hwnd(), &ps);
}

void CProductionView::redraw_unit_rows(RMachine& machine) {
    if (!boxes_drawable()) return;
    SelectForDrawing();
    GfxBoxCanvas canvas;
    // Neither the layout nor the load scales are touched here; this is the light path, drawing
    // with the scales as they stand.
    draw_unit_rows(canvas, machine, machine_box_frame(machine, guided()), m_model->total_load_view != 0);
}

void CProductionView::redraw_machine_box(RMachine& machine) {
    if (!boxes_drawable()) return;
    // A unit taken into service makes its box taller.
    RefitLayout();
    SelectForDrawing();
    GfxBoxCanvas canvas;
    const bool total_load = m_model->total_load_view != 0;
    // The scales are raised from all machines, not only this one, because a single machine's load
    // is read against the common scale.
    if (total_load) raise_load_scales(m_model->machine_list);
    draw_machine_box(canvas, machine, machine_box_frame(machine, guided()), total_load);
}

void CProductionView::set_guided_layout(bool guided) {
    m_guided = guided;
    RefitLayout();
    Repaint();
}

// Grows the department's own size until each box fits with its margin: a box at x 400 and 120 wide
// asks for 520 plus kLayoutMargin. Sizes only grow from the base, so with no machines the base
// size stands.
plat::Size CProductionView::LayoutSize() const {
    plat::Size size = CDepartmentView::LayoutSize();
    if (!m_model) return size;
    for (int16_t i = 0; i < m_model->machine_list.count(); ++i) {
        const RMachine* machine = m_model->machine_list.Get(i);
        if (!machine) continue;
        const MachineBoxFrame box = machine_box_frame(*machine, guided());
        size.cx = std::max(size.cx, box.x + box.w + kLayoutMargin);
        size.cy = std::max(size.cy, box.bottom() + kLayoutMargin);
    }
    return size;
}

void CProductionView::show_graph_controls(bool shown) {
    // Remembered even when there is no window yet; OnCreate applies it later.
    m_graph_controls_shown = shown;
    if (m_total_load.hwnd()) plat::show_window(m_total_load.hwnd(), shown ? plat::SW_SHOW : plat::SW_HIDE);
}

int16_t CProductionView::machine_at(int32_t x, int32_t y) const {
    if (!m_model) return -1;
    for (int16_t i = 0; i < m_model->machine_list.count(); ++i) {
        const RMachine* machine = m_model->machine_list.Get(i);
        if (machine && machine_box_frame(*machine, guided()).contains(x, y)) return i;
    }
    return -1;
}

// Works in two passes: all loads are stored first, then the boxes are drawn. Redrawing inside the
// first loop would raise the scales from a mixture of new and old loads.
void CProductionView::redraw_total_load() {
    if (!m_model) return;
    for (int16_t i = 0; i < m_model->machine_list.count(); ++i) {
        RMachine* machine = m_model->machine_list.Get(i);
        if (!machine) continue;
        int32_t available = 0, total = 0;
        compute_machine_load(*m_model, i, available, total);
        // Mind the crossing: compute_machine_load gives available before total, but load1 holds
        // the total and load2 the available.
        machine->load1 = total;
        machine->load2 = available;
    }
    // The loads are kept current even with the view switched off; only the drawing is skipped.
    if (!m_model->total_load_view) return;
    for (int16_t i = 0; i < m_model->machine_list.count(); ++i)
        if (RMachine* machine = m_model->machine_list.Get(i)) redraw_machine_box(*machine);
}

void CProductionView::update_total_load_view() {
    if (!m_model) return;
    // Cleared before the call below, which then refreshes the loads and returns without drawing.
    // Repaint brings the boxes back in their ordinary form.
    m_model->total_load_view = 0;
    redraw_total_load();
    Repaint();
}

// m_runs needs no null test, since set_dialog_runs puts the view's own dialogs in place of null.
void CProductionView::OnMachineClicked(int16_t machine) { m_runs->run_waiting_wos(*this, machine); }

plat::LResult CProductionView::OnMachineMouseMove(plat::WParam, plat::LParam lparam) {
    const bool over_box = machine_at(mouse_x(lparam), mouse_y(lparam)) >= 0;
    // Set on each move, so the arrow returns as soon as the pointer leaves a box. It also serves
    // over a box when no hand could be loaded.
    plat::set_cursor(over_box && m_hand ? m_hand : plat::load_cursor(plat::IDC_ARROW));
    return 0;
}

plat::LResult CProductionView::OnMachineClick(plat::WParam, plat::LParam lparam) {
    const int16_t machine = machine_at(mouse_x(lparam), mouse_y(lparam));
    if (machine >= 0) OnMachineClicked(machine);
    return 0;
}
