#pragma once
// The Purchasing department's view. Until the department's own model is joined to it, it
// answers the department protocol with the base's defaults.
#include "shell/base/department_view.h"

class CPurchasingView : public CDepartmentView {
public:
    static constexpr const char* kKeyName = "Purchasing View";
};
