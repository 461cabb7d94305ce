// The marketing view's painting: the heading and one box per product with its labels, its
// figures, its coloured name strip and its signals, all through the shared drawing context.
#include <algorithm>
#include <cstdio>
#include <string>

#include "controls/context_drawing.h"
#include "controls/frame_link.h"
#include "controls/gfx_context.h"
#include "controls/gfx_palette.h"
#include "core/fonts.h"
#include "core/language.h"
#include "marketing/marketing_view.h"
#include "plat/gdi.h"
#include "plat/geometry.h"
#include "plat/window.h"
#include "department/department_host.h"
#include "department/reputation_history.h"

namespace {

// Drawing reaches the screen by two routes that share the same helpers. OnPaint puts its paint DC
// into the shared gfx context and calls paint_box for the products in turn; the public draw
// operations first ask drawable() and call SelectForDrawing, then draw straight over what stands
// on the screen. The paint_ helpers, draw_value, draw_box_labels and fill_name_strip check neither
// the model nor visibility, so a new caller must do both steps first. Positions derive from
// frame_of, which follows the guided flag, and figures are read from the model at the moment of
// drawing.
constexpr plat::Colorref kBlack = plat::rgb(0, 0, 0);
constexpr plat::Colorref kWhite = plat::rgb(255, 255, 255);
constexpr plat::Colorref kYellow = plat::rgb(255, 255, 0);
constexpr plat::Colorref kRed = plat::rgb(255, 0, 0);
constexpr plat::Colorref kDarkRed = plat::rgb(128, 0, 0);
constexpr plat::Colorref kSilver = plat::rgb(192, 192, 192);
constexpr plat::Colorref kHeadingGrey = plat::rgb(128, 128, 128);
constexpr int32_t kInterfaceFont = 1;
constexpr int32_t kCrossWidth = 3;
// The cross of a withdrawn product runs this far past the box at its corners, so whatever repaints
// such a box must take in the margin as well as the line's width.
constexpr int32_t kCrossReach = 4;
// The demand figure and the phasing-out mark stand this far above a box.
constexpr int32_t kAboveBox = 15;

// The buffer holds 63 characters and the terminator; snprintf cuts longer text instead of
// overrunning, so a long translated pattern loses its end.
template <typename... Args>
std::string format(const char* pattern, Args... args) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

// The translation of a pattern for one whole number; the pattern itself when the translation
// asks for anything else, so that a language file cannot make the formatting read past its
// argument.
std::string one_number_pattern(const char* pattern) {
    const std::string translated = translate_text(pattern);
    const size_t at = translated.find('%');
    // "Rejet %d" passes. "%5d" fails because its first two characters are not "%d", and "%d of %d"
    // fails on the second percent sign; so does a literal "%%" anywhere in the text.
    const bool one_number = at != std::string::npos && translated.compare(at, 2, "%d") == 0 &&
                            translated.find('%', at + 2) == std::string::npos;
    return one_number ? translated : pattern;
}

// The name is smaller on a desktop of the design's own width, where the boxes are smallest.
bool small_name_font() { return plat::desktop_size().cx == 640; }

void draw_label(std::string_view text, int32_t x, int32_t y) { draw_text_box(text, x, y, kWhite, NO_TEXT_BACK, 0); }

// Writes to the DC it is given and not through the gfx context, because OnPaint calls it before
// the paint DC has been swapped in.
void draw_heading(plat::Hdc dc) {
    const plat::Hfont font = create_font(language_font("Ms Sans Serif"), 14, true, true, false, false);
    const plat::Hgdiobj previous = plat::select_object(dc, font);
    plat::set_bk_mode(dc, plat::TRANSPARENT);
    plat::set_text_color(dc, kHeadingGrey);
    const std::string heading = translate_text("Products");
    plat::text_out(dc, 5, 34, heading.c_str(), static_cast<int32_t>(heading.size()));
    // The font must leave the DC before it is deleted: GDI does not free a font that is still
    // selected.
    plat::select_object(dc, previous);
    plat::delete_object(font);
}

}  // namespace

// The model is tested first, so a caller that gets true may dereference m_model, and the host is
// tested before it is asked for its current department. Family and product indexes are not checked
// here.
bool CMarketingView::drawable() const {
    // The check box is asked last: a view out of sight answers without asking it.
    return m_model && hwnd() && host() && host()->current_department() == this && !view_graph_checked();
}

ProductBoxFrame CMarketingView::frame_of(int16_t family, int16_t product_index) const {
    return product_box_frame(m_model->product(family, product_index), m_guided);
}

// Starts from the base's size and only grows it, to the farthest right and bottom box edges plus
// the margin. A box with x 300 and width 120 asks for at least 420 plus kLayoutMargin. Withdrawn
// products count too, since their crossed boxes are still painted.
plat::Size CMarketingView::LayoutSize() const {
    plat::Size size = CDepartmentView::LayoutSize();
    if (!m_model) return size;
    for (int16_t f = 0; f < m_model->family_count; ++f) {
        for (int16_t pi = 0; pi < m_model->families[f].product_count; ++pi) {
            const ProductBoxFrame box = frame_of(f, pi);
            size.cx = std::max(size.cx, box.x + box.w + kLayoutMargin);
            size.cy = std::max(size.cy, box.y + box.h + kLayoutMargin);
        }
    }
    return size;
}

// Paints the title bar in either mode; with the chart checked nothing more is drawn. begin_paint
// and end_paint stay paired even when no DC was obtained.
void CMarketingView::OnPaint() {
    plat::PaintStruct ps;
    const plat::Hdc dc = plat::begin_paint(hwnd(), &ps);
    if (dc) {
        DrawTitleBar(dc);
        if (!view_graph_checked()) {
            draw_heading(dc);
            // While a button's tip is being taken away only the background is wanted back.
            const FrameLink* frame = frame_link();
            if (m_model && !(frame && frame->hiding_tip())) {
                // The paint DC goes in after SelectForDrawing and must come out again before
                // end_paint, which ends its life; otherwise later direct drawing through the
                // shared context would use a dead handle.
                SelectForDrawing();
                const plat::Hdc previous = gfx_swap_dc(dc);
                for (int16_t f = 0; f < m_model->family_count; ++f)
                    for (int16_t pi = 0; pi < m_model->families[f].product_count; ++pi) paint_box(f, pi);
                gfx_swap_dc(previous);
            }
        }
    }
    plat::end_paint(hwnd(), &ps);
}

void CMarketingView::draw_all_boxes() {
    if (!drawable()) return;
    for (int16_t f = 0; f < m_model->family_count; ++f) draw_family_boxes(f);
}

void CMarketingView::draw_family_boxes(int16_t family) {
    if (!drawable()) return;
    for (int16_t pi = 0; pi < m_model->families[family].product_count; ++pi) draw_product_box(family, pi);
}

// Writes figures over boxes already on the screen: the background, dividing lines and labels are
// not drawn again, so this cannot stand in for a full paint.
void CMarketingView::redraw_all_boxes() {
    if (!drawable()) return;
    static constexpr int16_t kCells[] = {CELL_FINISHED_GOODS, CELL_FIRM_ORDERS, CELL_ON_TIME, CELL_REPUTATION,
                                         CELL_DEMAND,         CELL_NAME_STRIP,  CELL_TRANSPORT};
    m_model->for_each_active_product([&](int16_t f, int16_t pi, const MrkProduct&) {
        for (int16_t cell : kCells) draw_product_cell(f, pi, cell);
        draw_product_wip(f, pi);
    });
}

void CMarketingView::draw_product_box(int16_t family, int16_t product_index) {
    if (!drawable()) return;
    SelectForDrawing();
    paint_box(family, product_index);
}

// Works from back to front: the fill would cover the lines, and labels have no background of their
// own, so the order of these steps matters.
void CMarketingView::paint_box(int16_t family, int16_t product_index) {
    const MrkProduct& p = m_model->product(family, product_index);
    const ProductBoxFrame b = frame_of(family, product_index);
    draw_filled_box(b.x, b.y, b.w, b.h, gfx_color(m_model->families[family].colour));
    gfx_set_line_color(kYellow);
    // The lines cut the box into three rows and two columns. draw_box_labels repeats the same
    // integer divisions, so a height of 100 gives lines at 33 and 66 and labels two pixels below,
    // at 35 and 68.
    gfx_line(b.x, b.y + b.h / 3, b.x + b.w - 1, b.y + b.h / 3);
    gfx_line(b.x, b.y + 2 * b.h / 3, b.x + b.w - 1, b.y + 2 * b.h / 3);
    gfx_line(b.x + b.w / 2, b.y + 1, b.x + b.w / 2, b.y + b.h - 1);
    // For most boxes draw_value fills the strip and writes the name again below. This first
    // writing is what remains on a withdrawn box, which returns early, and on an export box in
    // make-to-order mode, where neither strip-filling cell applies.
    paint_name_strip(family, product_index);
    draw_box_labels(family, product_index);
    // The return keeps figures, work in process and the phasing-out mark off a crossed box.
    if (p.withdrawn) {
        gfx_set_line_color(kBlack);
        gfx_move_to(b.x - kCrossReach, b.y - kCrossReach);
        gfx_line_to_width(b.x + b.w + kCrossReach, b.y + b.h + kCrossReach, kCrossWidth);
        gfx_move_to(b.x + b.w + kCrossReach, b.y - kCrossReach);
        gfx_line_to_width(b.x - kCrossReach, b.y + b.h + kCrossReach, kCrossWidth);
        return;
    }
    static constexpr int16_t kCells[] = {CELL_FINISHED_GOODS, CELL_FIRM_ORDERS, CELL_ON_TIME,   CELL_REPUTATION,
                                         CELL_DEMAND,         CELL_NAME_STRIP,  CELL_TRANSPORT, CELL_EXPORT_ORDERS};
    for (int16_t cell : kCells) draw_value(family, product_index, cell);
    paint_wip(family, product_index);
    if (p.phasing_out) {
        gfx_select_font(kInterfaceFont);
        draw_text_box("X", b.x, b.y - 10, kDarkRed, kSilver, 0);
    }
}

// Needs the box's fill beneath it. "Trn" and "Ord" appear only with export figures because
// draw_value fills their two cells only then.
void CMarketingView::draw_box_labels(int16_t family, int16_t product_index) {
    const ProductBoxFrame b = frame_of(family, product_index);
    const int32_t left = b.x + 2, right = b.x + b.w / 2 + 2;
    gfx_select_font(kInterfaceFont);
    if (m_model->shows_export_figures(family, product_index)) {
        draw_label(translate_text("Trn"), right, b.y + 2);
        draw_label(translate_text("Ord"), right, b.y + 18);
    }
    draw_label(translate_text("On Time"), left, b.y + b.h / 3 + 2);
    draw_label(translate_text("Reputation"), right, b.y + b.h / 3 + 2);
    draw_label(translate_text("Firm Orders"), left, b.y + 2 * b.h / 3 + 2);
    draw_label(translate_text("FG"), right, b.y + 2 * b.h / 3 + 2);
}

void CMarketingView::draw_name_strip(int16_t family, int16_t product_index) {
    if (!drawable()) return;
    SelectForDrawing();
    paint_name_strip(family, product_index);
}

// Writes the text without a background, over whatever colour the strip has; a change of colour
// therefore goes through fill_name_strip. The export caption takes a second line, 17 pixels down
// with the small font and 23 with the large, and an empty caption draws nothing.
void CMarketingView::paint_name_strip(int16_t family, int16_t product_index) {
    const ProductBoxFrame b = frame_of(family, product_index);
    const bool small = small_name_font();
    const plat::Hfont font = create_font(language_font("Ms Sans Serif"), small ? 10 : 14, true, false, false, false);
    gfx_select_font(font);
    draw_label(m_model->product_code(family, product_index), b.x + 5, b.y + 3);
    const char* caption = m_model->export_caption[family][product_index];
    if (caption[0] != '\0') draw_label(caption, b.x + 5, b.y + (small ? 17 : 23));
    // Selecting the interface font first takes the temporary one out of the context, so that it
    // can be deleted.
    gfx_select_font(kInterfaceFont);
    plat::delete_object(font);
}

// The bar wipes out the name and caption, so they have to be written again after it.
void CMarketingView::fill_name_strip(int16_t family, int16_t product_index, int32_t palette_index) {
    const plat::Rect strip = frame_of(family, product_index).name_strip();
    gfx_set_fill(0, gfx_color(palette_index));
    gfx_bar(strip.left, strip.top, strip.right, strip.bottom);
    paint_name_strip(family, product_index);
}

void CMarketingView::draw_product_cell(int16_t family, int16_t product_index, int16_t cell) {
    if (!drawable()) return;
    SelectForDrawing();
    // A withdrawn product shows its crossed box and nothing else, not even what stood above
    // it: the painting puts that whole place right.
    if (m_model->product(family, product_index).withdrawn) {
        // The place reaches 4 + 3 = 7 pixels beyond the box at the sides and below, and 15 above.
        // A box at (100, 100) of 120 by 90 gives (93, 85) to (227, 197). Windows gathers
        // invalidated areas, so several cells of one product can end in a single OnPaint.
        const ProductBoxFrame b = frame_of(family, product_index);
        const plat::Rect place{b.x - kCrossReach - kCrossWidth, b.y - kAboveBox, b.x + b.w + kCrossReach + kCrossWidth,
                               b.y + b.h + kCrossReach + kCrossWidth};
        plat::invalidate_rect(hwnd(), &place, false);
        return;
    }
    draw_value(family, product_index, cell);
}

// Draws one cell, taking its figure from the export line when the box shows that and from the
// product otherwise. Both sources must be kept in step when a cell is added. An unknown cell draws
// nothing.
void CMarketingView::draw_value(int16_t family, int16_t product_index, int16_t cell) {
    const MarketingModel& m = *m_model;
    const MrkProduct& p = m.product(family, product_index);
    const ProductBoxFrame b = frame_of(family, product_index);
    const bool exported = m.shows_export_figures(family, product_index);
    const ExportBoxFigures export_line = exported ? m.export_box_figures(family, product_index) : ExportBoxFigures{};
    const plat::Colorref box_colour = gfx_color(m.families[family].colour);
    const plat::Point at = box_value_place(b, cell);
    gfx_select_font(kInterfaceFont);
    const auto value = [&](const std::string& text) { draw_text_box(text, at.x, at.y, kWhite, box_colour, BOX_VALUE_WIDTH); };
    switch (cell) {
    case CELL_FINISHED_GOODS: {
        value(format("%3d", exported ? export_line.stock : p.stock));
        // In make-to-order mode the strip's colour does not come from the stock; CELL_NAME_STRIP
        // sets it for home boxes. Filling here too would let the two cells overwrite each other.
        if (m.link_mode == MODE_MAKE_TO_ORDER) break;
        const int16_t state = exported ? export_line.colour_state : p.colour_state;
        // An export box shows its stock state even with show_stock_state off; a home box then
        // falls back to the family colour. The red level is the product's own in both cases.
        fill_name_strip(family, product_index,
                        m.show_stock_state || exported ? stock_state_colour(state, p.red_level, m.link_mode)
                                                       : m.families[family].colour);
        break;
    }
    case CELL_FIRM_ORDERS:
        value(format("%4d", exported ? export_line.backlog : p.num_units_ordered));
        break;
    case CELL_ON_TIME:
        value(format("%3d%%", exported ? export_line.service_percent : p.on_time_percent));
        break;
    case CELL_REPUTATION:
        value(format("%4.0f", static_cast<double>(ReputationHistory::ToPercent(
                                  exported ? export_line.dissatisfaction : p.ddp_measure))));
        break;
    case CELL_DEMAND: {
        if (exported || m_demand_figure == DEMAND_HIDDEN) break;
        // Orders per year are the varying rate plus the fixed demand. With 20 + 4 = 24 orders a
        // year and an average order of 50 units, the monthly choice shows 50 * 24 / 12 = 100.
        const float per_year = p.order_rate + m.fixed_demand[family][product_index];
        const float shown = m_demand_figure == DEMAND_UNITS_PER_MONTH
                                ? static_cast<float>(p.avg_order_size) * per_year / 12.0f
                                : per_year;
        draw_text_box(format("%4.0f", static_cast<double>(shown)), at.x, at.y, kBlack, kWhite, BOX_VALUE_WIDTH);
        break;
    }
    case CELL_NAME_STRIP:
        if (m.link_mode == MODE_MAKE_TO_ORDER && !exported)
            fill_name_strip(family, product_index, make_to_order_colour(p.mto_red));
        break;
    case CELL_TRANSPORT:
        if (exported) value(format("%4d", export_line.transports));
        break;
    case CELL_EXPORT_ORDERS:
        if (exported) value(format("%4d", export_line.orders));
        break;
    default:
        break;
    }
}

void CMarketingView::draw_product_wip(int16_t family, int16_t product_index) {
    if (!drawable()) return;
    SelectForDrawing();
    paint_wip(family, product_index);
}

// A box showing export figures has no work in process, and a withdrawn one must keep its cross
// clear, so both are left untouched.
void CMarketingView::paint_wip(int16_t family, int16_t product_index) {
    if (m_model->product(family, product_index).withdrawn || m_model->shows_export_figures(family, product_index)) return;
    const ProductBoxFrame b = frame_of(family, product_index);
    const plat::Point at = box_wip_place(b);
    gfx_select_font(kInterfaceFont);
    draw_text_box(format("%5d", m_model->get_work_in_process(family, product_index)), at.x, at.y, kWhite,
                  gfx_color(m_model->families[family].colour), BOX_VALUE_WIDTH);
}

void CMarketingView::draw_reject_strip(int16_t family, int16_t product_index, bool on) {
    if (!drawable()) return;
    SelectForDrawing();
    const plat::Rect strip = frame_of(family, product_index).reject_strip();
    // Switching off fills the strip with the family colour and then writes the firm-orders figure
    // again, as it stands now and not as it was when the strip went red.
    if (!on) {
        gfx_set_fill(0, gfx_color(m_model->families[family].colour));
        gfx_bar(strip.left, strip.top, strip.right, strip.bottom);
        draw_value(family, product_index, CELL_FIRM_ORDERS);
        return;
    }
    draw_filled_box(strip.left, strip.top, strip.width(), strip.height(), kRed);
    gfx_select_font(kInterfaceFont);
    const std::string text = format(one_number_pattern("Reject %d").c_str(), m_model->product(family, product_index).rejected_today);
    draw_text_box(text, strip.left + 2, strip.top + 1, kWhite, kRed, 0);
}
