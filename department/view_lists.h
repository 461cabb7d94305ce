#pragma once
// The main view's typed lists: the section index of the scenario being loaded (FileIndexList,
// with the parameters reader) and the red warnings that Production and Purchasing rebuild.
#include <cstdint>
#include <optional>
#include <string>

#include "core/named_list.h"
#include "core/params.h"

// Kinds of a red warning line.
enum : int32_t {
    WARNING_HEADING = 0,
    WARNING_LATE_ORDER = 1,
    WARNING_LATE_MATERIAL = 2,
    WARNING_LATE_WIP_ORDER = 3,
    WARNING_LATE_CONSTRAINT_WORK_ORDER = 4,
    WARNING_SHIPPING_BUFFER_LOW = 5,
};

// One line of the Red Warnings window. The work order is kept by its number, not by address:
// the window looks it up in Production's list when the line is double-clicked, so a work
// order finished meanwhile is simply not found.
struct WarningItem {
    std::string text;
    std::optional<uint16_t> work_order;
    int32_t kind = WARNING_HEADING;
};

// Owning lists delete their elements on removal, clearing and destruction.
using RedListItemList = NamedListOf<WarningItem>;

// Both lists are made with these settings.
constexpr int16_t VIEW_LIST_LIMIT = 10;
constexpr int16_t VIEW_LIST_GROWTH = 5;
