#pragma once
// What the fuzz targets share: the platform brought up offscreen once, with message boxes
// scripted; each input written to a file of the target's own when its reader takes a path; and
// the program's own stops (a refused file ends the program) trapped so the next input runs.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// Once per process: offscreen platform, scripted boxes, settings, profiles and inputs in a fresh
// temporary folder, a fixed desktop. The current folder stays: it names the corpus folders.
void bring_platform_up();

// The input as a file named `name` in the temporary folder; answers its full path.
std::string write_input(std::string_view name, const uint8_t* data, size_t size);

// The temporary folder of the inputs.
std::string input_folder();

// Seeds for a target whose inputs are files the program writes itself: put into the first
// corpus folder named on the command line when that folder is missing or empty.
void write_seeds_once(int argc, char** argv, const std::vector<std::string>& seeds);

// Runs the reader; a stop of the program (its box and exit) is trapped and ends only this run.
void run_trapping_stops(const std::function<void()>& reader);

}  // namespace fuzz
