#pragma once
// The department's state file "%s.PRD": the view's fields, the production orders, the work
// orders, the products, the jobs, the machines with their units, the transport and the
// planning parameters, in eight blocks each opened by a marker. A file is read only into a
// model freshly loaded from the scenario; what the file holds is checked against it as it is
// read.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/state_version.h"

class BinFile;
class ProductionModel;

// Every block's marker.
inline constexpr int32_t PRODUCTION_STATE_MARKER = 123456705;

// Writes every block; a failed write shows in the file. An older id lays the blocks out as
// files of that id hold them (the save of a session always writes the current one).
void save_production_state(const ProductionModel& model, BinFile& file,
                           std::string_view version = kCurrentStateVersion);
// Whether Marketing holds the session's products when the file is read. Before (a check of
// every department's file ahead of taking any), a product Marketing introduced during the run
// is known by its record's name and its family's letter only, its place in the family being
// Marketing's to restore.
enum class MarketingState { kRead, kNotYetRead };

// Reads every block into a model holding the scenario's state. False (the file marked failed)
// with the reason in error when a marker, a count, an index or a value does not fit; the
// model is then part-read and must be thrown away.
bool read_production_state(ProductionModel& model, BinFile& file, std::string_view version, std::string& error,
                           MarketingState marketing = MarketingState::kRead);
// After a sound read: the material codes, the job times, each job's time per unit and the
// priorities again, then the planning of the release policy.
void rebuild_after_state_load(ProductionModel& model);
