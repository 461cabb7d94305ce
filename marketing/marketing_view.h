#pragma once
// The Marketing department's view. Until the department's own model is joined to it, it
// answers the department protocol with the base's defaults.
#include "shell/base/department_view.h"

class CMarketingView : public CDepartmentView {
public:
    static constexpr const char* kKeyName = "Marketing View";

    // Asked before the view becomes current; reads the production link mode only.
    virtual void check_link_mode() {}
};
