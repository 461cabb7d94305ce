#pragma once
// Money that moves later: an amount (above 0 to be received, below 0 to be paid) settled at
// the first day step at or after its due minute. Its 8 bytes are its record in the saved
// finance state.
#include <cstdint>

#include "core/named_list.h"
#include "core/state_codec.h"

struct PendingPayment {
    int32_t amount = 0;
    int32_t due_time = 0;  // minute counter
};

using PendingPaymentList = NamedListOf<PendingPayment>;

// The saved form, field by field.
const StateLayout<PendingPayment>& pending_payment_layout();
