#pragma once
// WO Diagram: the routing of one work order with its quantities, a job's inputs shown while
// the mouse button is held on it.
//
// Seam: the routing drawing (route items, job boxes, quantities, hit tests) comes with the
// production view's drawing; until then the run function shows "Not implemented yet" captioned
// "CWODiagramDlg".
#include <cstdint>

#include "plat/types.h"

class ProductionModel;
class ViewLink;

// work_order_index: a work order of the view's list, or -1 for the first open one. parent 0
// opens it without an owner window.
void run_wo_diagram(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model, int16_t work_order_index);
