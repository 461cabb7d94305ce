#pragma once
// The process's graphs: handles issued once and never again, and which window each graph is
// bound to. A handle that is 0, destroyed or never issued finds no graph.
#include <cstdint>
#include <memory>
#include "graphlib/graph_object.h"

namespace ktp {

// Takes the graph and answers its new handle.
uint32_t issue_graph_handle(std::shared_ptr<Graph> graph);
// The live graph of a handle, or null. Holding the answer keeps the object alive through a
// call that destroys the graph on the way (the handle is dead from that moment on).
std::shared_ptr<Graph> find_graph(uint32_t handle);
// Forgets the handle and the window entry of that graph.
void retire_graph_handle(uint32_t handle);
// The first registered graph of the window, or 0.
uint32_t graph_of_window(plat::Hwnd window);
void register_graph_window(plat::Hwnd window, uint32_t handle);
size_t live_graph_count();

}  // namespace ktp
