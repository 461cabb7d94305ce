#pragma once
// The one refusal of scenario data for the production sections: a value the reader could
// read but the model cannot use. Like the reader's own stop, the box names the section, the
// topic and the record, then the process ends with a failure code.
#include <cstdint>

[[noreturn]] void refuse_scenario(const char* section, int32_t topic, int32_t record, const char* reason);
