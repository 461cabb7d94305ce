// The purchasing view's painting: the heading and one box per material with its shadow, its
// yellow dividers, its label and captions, its status cell and its two figures, all through the
// shared drawing context.
#include <algorithm>
#include <string>

#include "controls/context_drawing.h"
#include "controls/frame_link.h"
#include "controls/gfx_context.h"
#include "controls/gfx_palette.h"
#include "core/fonts.h"
#include "core/language.h"
#include "department/department_host.h"
#include "plat/gdi.h"
#include "purchasing/purchasing_view.h"

namespace {

constexpr plat::Colorref kBlack = 0x000000;
constexpr plat::Colorref kWhite = 0xFFFFFF;
// A COLORREF holds blue, green and red from its high byte down, so 0x00FFFF is full green plus
// full red, which is yellow.
constexpr plat::Colorref kYellowLine = 0x00FFFF;
constexpr plat::Colorref kHeadingGrey = 0x808080;
// The status colours as COLORREFs: green, yellow, red.
constexpr plat::Colorref kStatusColours[] = {0x00FF00, 0x00FFFF, 0x0000FF};
constexpr plat::Colorref kFlagRed = 0x0000FF;
constexpr plat::Colorref kFlagGreen = 0x00FF00;
constexpr int32_t kInterfaceFont = 1;

void draw_heading(plat::Hdc dc) {
    const plat::Hfont font = create_font(language_font("Ms Sans Serif"), 14, true, true, false, false);
    const plat::Hgdiobj previous = plat::select_object(dc, font);
    plat::set_bk_mode(dc, plat::TRANSPARENT);
    plat::set_text_color(dc, kHeadingGrey);
    const std::string heading = translate_text("Materials");
    plat::text_out(dc, 5, 34, heading.c_str(), static_cast<int32_t>(heading.size()));
    // GDI does not delete a font still selected into a context, so the previous one goes back
    // before delete_object.
    plat::select_object(dc, previous);
    plat::delete_object(font);
}

}  // namespace

// Guards the drawing that is asked for outside WM_PAINT. The tests run left to right, so host() is
// known to be set before its current department is read.
bool CPurchasingView::drawable() const {
    return m_model && hwnd() && host() && host()->current_department() == this;
}

// Indexes without checking: the caller must have a model and a valid pair, either from
// for_each_material or after material_at has returned non-null.
MaterialBoxFrame CPurchasingView::frame_of(int16_t family, int16_t material) const {
    return material_box_frame(m_model->families[family].materials[material], m_guided);
}

// Starts from the base's size and only grows, to the furthest right and bottom edges plus the
// margin. A box at x 400 with width 60 asks for a width of at least 460 plus kLayoutMargin.
plat::Size CPurchasingView::LayoutSize() const {
    plat::Size size = CDepartmentView::LayoutSize();
    if (!m_model) return size;
    m_model->for_each_material([&](int16_t f, int16_t m, const Material&) {
        const MaterialBoxFrame box = frame_of(f, m);
        size.cx = std::max(size.cx, box.x + box.w + kLayoutMargin);
        size.cy = std::max(size.cy, box.y + box.h + kLayoutMargin);
    });
    return size;
}

void CPurchasingView::OnPaint() {
    plat::PaintStruct ps;
    const plat::Hdc dc = plat::begin_paint(hwnd(), &ps);
    if (dc) {
        DrawTitleBar(dc);
        draw_heading(dc);
        // While a button's tip is being taken away only the background is wanted back.
        const FrameLink* frame = frame_link();
        if (m_model && !(frame && frame->hiding_tip())) {
            SelectForDrawing();
            // The gfx_ calls draw into the paint context while the boxes are painted. The earlier
            // context is put back before end_paint, after which this one must no longer be used.
            const plat::Hdc previous = gfx_swap_dc(dc);
            m_model->for_each_material([&](int16_t f, int16_t m, const Material&) { paint_box(f, m); });
            gfx_swap_dc(previous);
        }
    }
    // Runs even when begin_paint gave no context, so that the two calls stay paired.
    plat::end_paint(hwnd(), &ps);
}

void CPurchasingView::draw_all_materials() {
    if (!drawable()) return;
    for (int16_t f = 0; f < m_model->family_count; ++f) draw_family(f);
}

void CPurchasingView::draw_family(int16_t family) {
    // Asking for material 0 checks the family before families[family] is indexed below; a null
    // answer draws nothing.
    if (!drawable() || !m_model->material_at(family, 0)) return;
    for (int16_t m = 0; m < m_model->families[family].material_count && m < kMaxMaterials; ++m)
        draw_material_box(family, m);
}

void CPurchasingView::draw_material_box(int16_t family, int16_t material) {
    if (!drawable() || !m_model->material_at(family, material)) return;
    SelectForDrawing();
    paint_box(family, material);
}

void CPurchasingView::draw_material_label(int16_t family, int16_t material) {
    if (!drawable() || !m_model->material_at(family, material)) return;
    SelectForDrawing();
    paint_label(family, material);
}

void CPurchasingView::update_material_box(int16_t part, int16_t family, int16_t material) {
    if (!drawable() || !m_model->material_at(family, material)) return;
    SelectForDrawing();
    paint_part(part, family, material);
}

// Paints from back to front: shadow outlines, filled box, dividers, label, captions, then figures.
// Callers select the drawing context first, as this does not.
void CPurchasingView::paint_box(int16_t family, int16_t material) {
    const MaterialBoxFrame b = frame_of(family, material);
    const plat::Colorref colour = gfx_color(m_model->families[family].colour);
    gfx_set_line_color(kBlack);
    // Each outline is the box moved right and up, by 2 and then 4. For a box at 100,100 of 60 by
    // 40 they run from 102,98 to 162,138 and from 104,96 to 164,136; the fill then covers all but
    // their top and right edges.
    gfx_rectangle(b.x + 2, b.y - 2, b.x + b.w + 2, b.y + b.h - 2);
    gfx_rectangle(b.x + 4, b.y - 4, b.x + b.w + 4, b.y + b.h - 4);
    draw_filled_box(b.x, b.y, b.w, b.h, colour);
    gfx_set_line_color(kYellowLine);
    // The first line splits the box at half height and the second splits only the upper half,
    // giving a label cell, an on-order cell and a full-width stock strip.
    gfx_line(b.x + 1, b.y + b.h / 2, b.x + b.w - 1, b.y + b.h / 2);
    gfx_line(b.x + b.w / 2, b.y + 1, b.x + b.w / 2, b.y + b.h / 2);
    paint_label(family, material);
    gfx_select_font(kInterfaceFont);
    draw_text_box(translate_text("On Order"), b.x + b.w / 2 + 3, b.y + 2, kWhite, colour, 0);
    draw_text_box(translate_text("Stock"), b.x + 2, b.y + b.h / 2 + 2, kWhite, colour, 0);
    // The parts come last, over the box fill. Stock and the MRP flag share the status cell, but
    // the policy lets just one of them fill it.
    for (int16_t part : {BOX_PART_STOCK, BOX_PART_ON_ORDER, BOX_PART_MRP_FLAG}) paint_part(part, family, material);
}

void CPurchasingView::paint_label(int16_t family, int16_t material) {
    const MaterialBoxFrame b = frame_of(family, material);
    const std::string code{' ', m_model->families[family].letter, m_model->families[family].materials[material].letter};
    const plat::Hfont font = create_font(language_font("Ms Sans Serif"), 14, true, false, false, false);
    gfx_select_font(font);
    // Drawn without a background so that the status colour already in the cell shows around the
    // letters.
    draw_text_box(code, b.x + 5, b.y + 3, kWhite, NO_TEXT_BACK, 0);
    // The interface font is selected again before the label's own font is deleted, so the drawing
    // context is not left with a deleted font.
    gfx_select_font(kInterfaceFont);
    plat::delete_object(font);
}

void CPurchasingView::fill_status_cell(int16_t family, int16_t material, plat::Colorref colour) {
    const plat::Rect cell = frame_of(family, material).status_cell();
    gfx_set_fill(0, colour);
    gfx_bar(cell.left, cell.top, cell.right, cell.bottom);
    // The bar covers the label, so the label is drawn again on top of the new colour.
    paint_label(family, material);
}

void CPurchasingView::paint_part(int16_t part, int16_t family, int16_t material) {
    const PurchasingModel& model = *m_model;
    const Material& m = model.families[family].materials[material];
    const MaterialBoxFrame b = frame_of(family, material);
    const plat::Colorref colour = gfx_color(model.families[family].colour);
    switch (part) {
    case BOX_PART_STOCK: {
        // Under MRP the cell belongs to the flag part, so here only the figure is drawn.
        if (model.policy != POLICY_MRP) {
            const int16_t status = m.red_line_status;
            // The range test protects the index into kStatusColours. An unknown status, or a
            // colour mode other than 1, gives the cell the family's own colour, so no light shows.
            const bool known = status >= RED_LINE_GREEN && status <= RED_LINE_RED;
            fill_status_cell(family, material,
                             model.colour_mode == 1 && known ? kStatusColours[status] : colour);
        }
        gfx_select_font(kInterfaceFont);
        const plat::Point at = b.stock_place();
        draw_text_box(std::to_string(m.stock), at.x, at.y, kWhite, colour, MATERIAL_FIGURE_WIDTH);
        break;
    }
    case BOX_PART_ON_ORDER: {
        gfx_select_font(kInterfaceFont);
        const plat::Point at = b.on_order_place();
        draw_text_box(std::to_string(model.on_order[family][material]), at.x, at.y, kWhite, colour,
                      MATERIAL_FIGURE_WIDTH);
        break;
    }
    case BOX_PART_MRP_FLAG:
        // Under other policies this draws nothing, which leaves the light painted by the stock
        // part in place.
        if (model.policy == POLICY_MRP)
            fill_status_cell(family, material, model.mrp_red_flag[family][material] == 1 ? kFlagRed : kFlagGreen);
        break;
    default:
        break;
    }
}
