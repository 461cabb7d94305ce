#pragma once
// Checks that hold after any run of the department: nothing names a deleted work order, a
// product's in-process counter matches its orders, and what the floor remembers to save
// searches answers what the searches would.
#include <cstdint>

class ProductionModel;

// Every transport job and every store, output and waiting record names a listed work order.
void expect_no_dangling_work_orders(ProductionModel& model);
// in_process = units of the product's listed orders less what their work orders delivered.
void expect_in_process_balances(ProductionModel& model, int16_t product_index);
// Every job that holds a record of a work order is noted on it, so that its retirement
// reaches the job.
void expect_holders_noted(ProductionModel& model);
// A transport remembered as finding too little at a source that has not changed since finds
// too little there by the search.
void expect_remembered_shortfalls_hold(ProductionModel& model);
