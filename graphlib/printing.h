#pragma once
// Printing a graph on the default printer as its window shows it, scaled from the desktop's
// width to the page's width.
#include "graphlib/graph_object.h"

namespace ktp {

inline constexpr const char* kPrintDocumentName = "Ketplot";

// The printer the system profile names ("printer,driver,port"); 0 when it names none.
plat::Hdc default_printer_context();
// 0 printed; 1 no printer or a failed job (aborted). Colours, the Y title and the printer
// context are put back or released on every path.
int print_graph(Graph& g);

}  // namespace ktp
