/*
 * Gathers the charting library's functions into a struct of pointers, so that the graph windows
 * call through a table instead of naming the exports. Each member takes its type from its export
 * and starts out pointing at it, which makes a default-constructed table complete. To replace a
 * call, assign that member in a table of your own and construct the window with it. CGraphWnd gets
 * its graph handle from create_graph and passes it first in the calls that follow.
 */
#pragma once
// The charting library's calls the graph windows make, as a table: the real exports by
// default; a test puts a recording stand-in in their place.
#include "graphlib/ktp32.h"

// A replacement must have exactly the export's signature, calling convention included, or the
// assignment does not compile.
struct GraphLibrary {
    // graph and sets
    decltype(&KtpCreateGraph) create_graph = &KtpCreateGraph;
    // CGraphWnd calls this from OnDestroy and then sets its handle to 0.
    decltype(&KtpDestroyGraph) destroy_graph = &KtpDestroyGraph;
    // CGraphWnd passes 1 and 0 after a change of range, 2 and -1 after new averages, and 5 with a
    // set id to redraw one series.
    decltype(&KtpRedrawGraph) redraw_graph = &KtpRedrawGraph;
    // CGraphWnd adds three sets for each series: reference, data and average, told apart by an
    // offset on the id.
    decltype(&KtpAddEmptyGraphSet) add_empty_graph_set = &KtpAddEmptyGraphSet;
    // Takes x and y by address; CGraphWnd passes the day's index, counted from 0, as x.
    decltype(&KtpAddPoint) add_point = &KtpAddPoint;
    decltype(&KtpSetGraphSetColor) set_graph_set_color = &KtpSetGraphSetColor;
    // The three sets of a series are given the same slot, so that they share one vertical scale.
    decltype(&KtpSetGraphSetSlot) set_graph_set_slot = &KtpSetGraphSetSlot;
    // Called for all three sets of a series, so its averages and reference line appear and vanish
    // with it.
    decltype(&KtpSetGraphSetVisible) set_graph_set_visible = &KtpSetGraphSetVisible;
    decltype(&KtpSetGraphSetPointStyle) set_graph_set_point_style = &KtpSetGraphSetPointStyle;
    decltype(&KtpSetGraphSetPointSize) set_graph_set_point_size = &KtpSetGraphSetPointSize;
    decltype(&KtpSetGraphSetLineWidth) set_graph_set_line_width = &KtpSetGraphSetLineWidth;
    // tracer
    decltype(&KtpSetTracerLineVisible) set_tracer_line_visible = &KtpSetTracerLineVisible;
    decltype(&KtpSetTracerLineActive) set_tracer_line_active = &KtpSetTracerLineActive;
    decltype(&KtpSetTracerLineType) set_tracer_line_type = &KtpSetTracerLineType;
    decltype(&KtpSetTracerValVisible) set_tracer_val_visible = &KtpSetTracerValVisible;
    decltype(&KtpSetTracerValActive) set_tracer_val_active = &KtpSetTracerValActive;
    decltype(&KtpSetTracerValType) set_tracer_val_type = &KtpSetTracerValType;
    // views and slots
    decltype(&KtpSetViewXMin) set_view_x_min = &KtpSetViewXMin;
    // CGraphWnd::ScrollX moves this edge and the minimum by the same amount, which keeps the
    // visible width.
    decltype(&KtpSetViewXMax) set_view_x_max = &KtpSetViewXMax;
    // This and the two calls below act on the whole view; CGraphWnd uses them while exactly one
    // series has a slot.
    decltype(&KtpSetViewYMin) set_view_y_min = &KtpSetViewYMin;
    decltype(&KtpSetViewYMax) set_view_y_max = &KtpSetViewYMax;
    decltype(&KtpSetYTickEach) set_y_tick_each = &KtpSetYTickEach;
    // The slot forms take the slot number before the value. CGraphWnd turns to them when the
    // number of series with a slot is not 1.
    decltype(&KtpSetSlotViewYMin) set_slot_view_y_min = &KtpSetSlotViewYMin;
    decltype(&KtpSetSlotViewYMax) set_slot_view_y_max = &KtpSetSlotViewYMax;
    decltype(&KtpSetSlotYTickEach) set_slot_y_tick_each = &KtpSetSlotYTickEach;
    decltype(&KtpSetGraphSlots) set_graph_slots = &KtpSetGraphSlots;
    decltype(&KtpGetSlotRect) get_slot_rect = &KtpGetSlotRect;
    // labels, bookmarks and the month axis
    decltype(&KtpAddLabel) add_label = &KtpAddLabel;
    decltype(&KtpRemoveAllLabels) remove_all_labels = &KtpRemoveAllLabels;
    decltype(&KtpSetLabelXY) set_label_xy = &KtpSetLabelXY;
    decltype(&KtpSetLabelText) set_label_text = &KtpSetLabelText;
    decltype(&KtpAddBookmark) add_bookmark = &KtpAddBookmark;
    decltype(&KtpSetXValFirstMonth) set_x_val_first_month = &KtpSetXValFirstMonth;
    decltype(&KtpSetXValMonths) set_x_val_months = &KtpSetXValMonths;
    // titles, placement, axes, ticks, the scroller and reference lines
    decltype(&KtpSetMainTitle) set_main_title = &KtpSetMainTitle;
    decltype(&KtpSetMainTitleFont) set_main_title_font = &KtpSetMainTitleFont;
    decltype(&KtpSetXTitle) set_x_title = &KtpSetXTitle;
    decltype(&KtpSetXTitleFont) set_x_title_font = &KtpSetXTitleFont;
    decltype(&KtpSetYTitle) set_y_title = &KtpSetYTitle;
    decltype(&KtpSetYTitleFont) set_y_title_font = &KtpSetYTitleFont;
    decltype(&KtpSetAutoGraphLocation) set_auto_graph_location = &KtpSetAutoGraphLocation;
    decltype(&KtpSetGraphDisplaySpace) set_graph_display_space = &KtpSetGraphDisplaySpace;
    decltype(&KtpSetXMinMaxScale) set_x_min_max_scale = &KtpSetXMinMaxScale;
    decltype(&KtpSetYMinMaxScale) set_y_min_max_scale = &KtpSetYMinMaxScale;
    decltype(&KtpSetXAxisVisible) set_x_axis_visible = &KtpSetXAxisVisible;
    decltype(&KtpSetYAxisVisible) set_y_axis_visible = &KtpSetYAxisVisible;
    decltype(&KtpSetXTickPos) set_x_tick_pos = &KtpSetXTickPos;
    decltype(&KtpSetYTickPos) set_y_tick_pos = &KtpSetYTickPos;
    decltype(&KtpSetXTickScale) set_x_tick_scale = &KtpSetXTickScale;
    decltype(&KtpSetYTickScale) set_y_tick_scale = &KtpSetYTickScale;
    decltype(&KtpSetXTickEach) set_x_tick_each = &KtpSetXTickEach;
    decltype(&KtpSetXTickSize) set_x_tick_size = &KtpSetXTickSize;
    decltype(&KtpSetYTickSize) set_y_tick_size = &KtpSetYTickSize;
    decltype(&KtpSetXBigTickVisible) set_x_big_tick_visible = &KtpSetXBigTickVisible;
    decltype(&KtpSetYBigTickVisible) set_y_big_tick_visible = &KtpSetYBigTickVisible;
    decltype(&KtpSetXValPos) set_x_val_pos = &KtpSetXValPos;
    decltype(&KtpSetXValScale) set_x_val_scale = &KtpSetXValScale;
    decltype(&KtpSetYValPos) set_y_val_pos = &KtpSetYValPos;
    decltype(&KtpSetScrollerUnitChange) set_scroller_unit_change = &KtpSetScrollerUnitChange;
    decltype(&KtpSetScrollerSmallChange) set_scroller_small_change = &KtpSetScrollerSmallChange;
    decltype(&KtpSetScrollerBigChange) set_scroller_big_change = &KtpSetScrollerBigChange;
    decltype(&KtpAddRef) add_ref = &KtpAddRef;
};

// The real exports.
const GraphLibrary& real_graph_library();
