/*
 * Gives a graph its display settings through a run of graph library calls. The look passed in
 * supplies the X title, slot count, X range, tick spacing and large scroller step; the other
 * settings are fixed here, so a change to them reaches both finance graphs.
 */
#include "finance/graph_look.h"

#include "core/fonts.h"
#include "core/language.h"
#include "core/scaling.h"
#include "plat/gdi.h"

void apply_finance_graph_look(KtpGraphHandle g, const FinanceGraphLook& look) {
    KtpSetMainTitleVisible(g, 0, 0);
    KtpSetXTitle(g, translate_text(look.x_title).c_str(), 0);
    const plat::Hfont title_font = create_font_ex(language_font("Times New Roman").c_str(), 12, true, false, false, false, false);
    KtpSetXTitleFont(g, title_font, 0);
    plat::delete_object(title_font);
    KtpSetYTitleVisible(g, 0, 0);
    KtpSetGraphBorderStyle(g, 1, 0);
    KtpSetGraphBorderWidth(g, 1, 0);
    KtpSetGraphSlots(g, look.slots, 0);
    KtpSetGraphSlotSpace(g, scale_y(30), 0);
    KtpSetAutoGraphLocation(g, 0, 0);
    // The 30 and 70 are the graph margins that profit_graph_rect allows for when it sizes its
    // window; change them together, and likewise the scale_y(30) between slots above.
    KtpSetGraphDisplaySpace(g, 60, 30, 30, 70, 0);
    KtpSetXMinMaxScale(g, 2, 0);
    KtpSetYMinMaxScale(g, 2, 0);
    KtpSetViewXMin(g, look.x_min, 0);
    KtpSetViewXMax(g, look.x_max, 0);
    KtpSetViewYMin(g, 0.0, 0);
    KtpSetXAxisVisible(g, 0, 0);
    KtpSetYAxisVisible(g, 0, 0);
    KtpSetXTickPos(g, 0, 0);
    KtpSetYTickPos(g, 0, 0);
    KtpSetXTickScale(g, 1, 0);
    KtpSetXTickEach(g, look.x_tick_each, 0);
    KtpSetXTickSize(g, 3, 0);
    KtpSetXBigTickVisible(g, 0, 0);
    KtpSetYBigTickVisible(g, 0, 0);
    KtpSetXValPos(g, 0, 0);
    KtpSetXValScale(g, 1, 0);
    KtpSetYValPos(g, 0, 0);
    KtpSetYValScale(g, 1, 0);
    KtpSetScrollerUnitChange(g, 1);
    KtpSetScrollerSmallChange(g, 1.0);
    KtpSetScrollerBigChange(g, look.scroller_big_change);
}
