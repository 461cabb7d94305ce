#pragma once
// The Production department's view. Until the department's own model is joined to it, it
// answers the shell with neutral values: the clock redraws at full hours, nothing is late.
#include <cstdint>

#include "shell/base/department_view.h"

class CProductionView : public CDepartmentView {
public:
    static constexpr const char* kKeyName = "Production View";

    // The clock's display code while Production is shown: 0, 1 or 2.
    virtual int16_t get_display_frequency() const { return 1; }
    // Rebuilds the main view's red warning list after Production becomes current.
    virtual void report_late_items() {}
};
