#pragma once
// Checks that hold after any run of the department: nothing names a deleted work order, and
// a product's in-process counter matches its orders.
#include <cstdint>

class ProductionModel;

// Every transport job and every store, output and waiting record names a listed work order.
void expect_no_dangling_work_orders(ProductionModel& model);
// in_process = units of the product's listed orders less what their work orders delivered.
void expect_in_process_balances(ProductionModel& model, int16_t product_index);
