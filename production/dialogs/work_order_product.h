#pragma once
// The product a work order makes: its item, or the product of the job that is its item.
#include <cstdint>

class ProductionModel;
struct RWork_Order;

// -1 when there is none.
int16_t work_order_product(const ProductionModel& model, const RWork_Order& wo);
