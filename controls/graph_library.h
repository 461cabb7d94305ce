#pragma once
// The charting library's calls the graph windows make, as a table: the real exports by
// default; a test puts a recording stand-in in their place.
#include "graphlib/ktp32.h"

struct GraphLibrary {
    // graph and sets
    decltype(&KtpCreateGraph) create_graph = &KtpCreateGraph;
    decltype(&KtpDestroyGraph) destroy_graph = &KtpDestroyGraph;
    decltype(&KtpRedrawGraph) redraw_graph = &KtpRedrawGraph;
    decltype(&KtpAddEmptyGraphSet) add_empty_graph_set = &KtpAddEmptyGraphSet;
    decltype(&KtpAddPoint) add_point = &KtpAddPoint;
    decltype(&KtpSetGraphSetColor) set_graph_set_color = &KtpSetGraphSetColor;
    decltype(&KtpSetGraphSetSlot) set_graph_set_slot = &KtpSetGraphSetSlot;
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
    decltype(&KtpSetViewXMax) set_view_x_max = &KtpSetViewXMax;
    decltype(&KtpSetViewYMin) set_view_y_min = &KtpSetViewYMin;
    decltype(&KtpSetViewYMax) set_view_y_max = &KtpSetViewYMax;
    decltype(&KtpSetYTickEach) set_y_tick_each = &KtpSetYTickEach;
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
};

// The real exports.
const GraphLibrary& real_graph_library();
