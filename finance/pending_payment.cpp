/*
 * Builds the saved layout once, on first use: amount, then due time.
 */
#include "finance/pending_payment.h"

const StateLayout<PendingPayment>& pending_payment_layout() {
    static const StateLayout<PendingPayment> layout =
        StateLayout<PendingPayment>().field(&PendingPayment::amount).field(&PendingPayment::due_time);
    return layout;
}
