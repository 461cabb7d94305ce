#pragma once
// What Production hands Purchasing when the requirement list is rebuilt: one dated need per raw
// material movement of the planned work. Purchasing creates and destroys the list; Production's
// material planning empties and fills it.
#include <cstdint>

#include "core/named_list.h"

struct MaterialNeed {
    int16_t family = 0;
    int16_t material = 0;
    int16_t quantity = 0;
    int32_t need_time = 0;  // minute counter (working minutes)
};

class MaterialNeedList : public NamedListOf<MaterialNeed> {
public:
    MaterialNeedList() : NamedListOf<MaterialNeed>(10, 5, 1, "MaterialNeedList") {}
};
