// Printing exports.
#include "graphlib/export_frame.h"
#include "graphlib/printing.h"

using namespace ktp;

int32_t KtpPrint(KtpGraphHandle handle) {
    // Returns what print_graph answers, not with_graph's own result; it stays 0 if the lambda does
    // not run.
    int32_t result = 0;
    with_graph(handle, [&](Graph& g) { result = print_graph(g); });
    return result;
}

int32_t KtpSetPrintStyle(KtpGraphHandle handle, int32_t style) {
    return with_graph(handle, [&](Graph& g) { g.print_style = style; });
}
