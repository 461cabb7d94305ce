/*
 * Hands out one shared constant table, built on the first call.
 */
#include "controls/graph_library.h"

const GraphLibrary& real_graph_library() {
    static const GraphLibrary library;
    return library;
}
