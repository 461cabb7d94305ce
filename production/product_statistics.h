#pragma once
// The lead-time statistics of a product and its monthly step: a running mean with its
// entries (sample standard deviation), kept in monthly blocks of which the last six count.
#include <cstdint>

#include "production/floor/r_product.h"

void deviation_add(StdDeviation& d, int32_t v);
// Sample standard deviation around the integer mean; 2147483647 with fewer than two entries.
int32_t deviation_value(const StdDeviation& d);
// Closes a block at the current number of entries.
void close_block(MoveStdDev& m);
// Drops the oldest block: its entries, their share of the mean, its end.
void remove_first_block(MoveStdDev& m);
void product_on_new_month(RProduct& p);
