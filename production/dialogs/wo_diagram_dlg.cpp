#include "production/dialogs/wo_diagram_dlg.h"

#include "core/fatal.h"

void run_wo_diagram(ViewLink*, plat::Hwnd, ProductionModel&, int16_t) { not_implemented("CWODiagramDlg"); }
