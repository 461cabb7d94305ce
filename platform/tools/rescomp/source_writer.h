#pragma once
// Writes the C++ source that holds a ResourceSet as constant data and registers it with the
// platform layer while the program starts.
#include <string>
#include "resource_model.h"

namespace rescomp {

// `module` names the program or library; `is_program` marks an executable's own resources.
std::string generate_source(const ResourceSet& set, const std::string& module, bool is_program);

}  // namespace rescomp
