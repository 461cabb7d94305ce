// The finance view's profit-and-loss statement: the frame and white boxes, then the labels,
// marks and figures of the report chosen, with its period.
#include "controls/gfx_context.h"
#include "core/dc_drawing.h"
#include "finance/finance_view.h"
#include "finance/statement_layout.h"
#include "plat/gdi.h"
#include "plat/window.h"

// Painting also updates the model: displayed_slot and displayed_tax are set here, so both stay as
// they were while the window is hidden or has no model.
void CFinanceView::DrawStatement(plat::Hdc dc) {
    if (!m_model || !plat::is_window_visible(hwnd())) return;
    FinanceModel& model = *m_model;
    const plat::Rect client = plat::client_rect(hwnd());
    const StatementFrame frame = statement_frame(client.width(), client.height());
    draw_frame_rect(dc, frame.grey, DRAW_GREY, 2);
    draw_frame_rect(dc, frame.silver, DRAW_SILVER, 2);
    fill_rect_color(dc, frame.figures_box, DRAW_WHITE);
    fill_rect_color(dc, frame.period_box, DRAW_WHITE);

    // The chosen slot becomes the displayed one; without added value its increases are
    // replaced there by the material-cost ones.
    model.displayed_slot = model.slot_to_display();
    // Passed by reference, so this has to run before the layout below, which prints the increases
    // from the same slot.
    const PlStatement statement = work_out_statement(model.displayed_slot, model.added_value_flag);
    model.displayed_tax = statement.tax;
    // Cleared first because get_report_period leaves both dates untouched for a letter it does not
    // know.
    SimTime from{}, to{};
    model.get_report_period(model.report_letter, from, to);
    const StatementPlaces places{model.statement_label_x, model.statement_figure_x, model.statement_first_row_y,
                                 model.statement_row_height};
    const StatementDrawing drawing = lay_out_statement(places, model.displayed_slot, statement, from, to,
                                                       model.clock_date_order());

    // Without a font the text is drawn in whatever the device context holds, and the restore at
    // the end is skipped.
    const plat::Hfont font = gfx_font(0);
    const plat::Hgdiobj previous = font ? plat::select_object(dc, font) : 0;
    plat::set_text_color(dc, plat::rgb(0, 0, 0));
    plat::set_bk_color(dc, DRAW_WHITE);
    // Opaque text paints its white background too, so a text drawn later covers what it overlaps;
    // the list is therefore drawn in its own order.
    plat::set_bk_mode(dc, plat::OPAQUE);
    for (const StatementText& text : drawing.texts) {
        const int32_t length = static_cast<int32_t>(text.text.size());
        if (text.right_aligned) {
            // For x = 300 the right edge is 340, and DT_NOCLIP lets a longer figure run out to the
            // left of 300 instead of being cut.
            plat::Rect box{text.x, text.y, text.x + kStatementFigureBox, text.y + model.statement_row_height};
            plat::draw_text(dc, text.text.c_str(), length, box, plat::DT_RIGHT | plat::DT_NOCLIP | plat::DT_SINGLELINE);
        } else {
            plat::text_out(dc, text.x, text.y, text.text.c_str(), length);
        }
    }
    draw_line(dc, drawing.rule_from.x, drawing.rule_from.y, drawing.rule_to.x, drawing.rule_to.y, plat::rgb(0, 0, 0), 1);
    if (previous) plat::select_object(dc, previous);
}
