/*
 * Keeps a product's lead times as a list of entries beside a running sum and count, cut into
 * monthly blocks. Adding or removing a value must change both, or the mean and the deviation would
 * describe different data.
 */
#include "production/allocation.h"
#include "production/product_statistics.h"

#include <cmath>

#include "core/number_casts.h"

void deviation_add(StdDeviation& d, int32_t v) {
    d.mean.add(v);
    d.entries.Append(new_or_check_mem<int32_t>(v));
}

int32_t deviation_value(const StdDeviation& d) {
    int16_t n = d.entries.count();
    if (n < 2) return 2147483647;
    int32_t m = d.mean.value();
    float sum = 0.0f;
    for (int16_t i = 0; i < n; ++i) {
        float diff = static_cast<float>(m) - static_cast<float>(*d.entries.Get(i));
        sum += diff * diff;
    }
    // Entries 10 and 20 around mean 15 give a sum of 50, divided by 1, and a root of 7.07, so 7.
    return truncate_to_i32(std::sqrt(sum / static_cast<float>(n - 1)));
}

void close_block(MoveStdDev& m) { m.block_ends.Append(new_or_check_mem<int16_t>(m.deviation.entries.count())); }

void remove_first_block(MoveStdDev& m) {
    if (m.block_ends.count() == 0) return;
    int16_t end = *m.block_ends.Get(0);
    if (end > m.deviation.entries.count()) end = m.deviation.entries.count();
    for (int16_t i = 0; i < end; ++i) {
        int32_t v = *m.deviation.entries.Get(0);
        // Unsigned arithmetic lets the sum wrap, where signed overflow would be undefined.
        m.deviation.mean.sum =
            static_cast<int32_t>(static_cast<uint32_t>(m.deviation.mean.sum) - static_cast<uint32_t>(v));
        m.deviation.mean.count = static_cast<uint16_t>(m.deviation.mean.count - 1);
        m.deviation.entries.DeleteAt(0);
    }
    m.block_ends.DeleteAt(0);
    // Block ends count from the start of the list, so they move down with it: 3, 5, 9 become 2, 6.
    for (int16_t i = 0; i < m.block_ends.count(); ++i) *m.block_ends.Get(i) = static_cast<int16_t>(*m.block_ends.Get(i) - end);
}

void product_on_new_month(RProduct& p) {
    close_block(p.lead_times);
    // The month just closed counts among the six.
    if (p.lead_times.block_ends.count() > 6) remove_first_block(p.lead_times);
    p.average_lead_time = p.lead_times.deviation.mean.value();
    p.lead_time_deviation = deviation_value(p.lead_times.deviation);
    p.period_values[0] = wrap_i16(p.means[0].value());
    p.period_values[2] = wrap_i16(p.means[2].value());
    p.means[0] = RunningMean{};
    p.means[2] = RunningMean{};
}
