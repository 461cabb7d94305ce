#pragma once
// Small questions every planning policy asks of the department: the product a work order
// makes, its contract factor, its transport jobs and the release minutes they carry.
#include <cstdint>
#include <functional>

class ProductionModel;
struct RProduct;
struct RTransport_Job;
struct RWork_Order;

// The product a work order makes: its item in "Products", or for a job item the job's product.
RProduct* product_made_by(ProductionModel& model, const RWork_Order& wo);
bool has_contract_order(const RWork_Order& wo);
// contract_factor when any of its orders is a contract order, else 1.0.
float contract_factor_of(const ProductionModel& model, const RWork_Order& wo);
bool is_look_ahead_work(const RWork_Order& wo);
// Calls fn for every transport job made for the work order (its destination), in queue order.
void for_each_transport_of(ProductionModel& model, const RWork_Order& wo, const std::function<void(RTransport_Job&)>& fn);
// Every transport job still held is released now.
void release_held_transports(ProductionModel& model);
// Hours (a 16-bit field) x 60 x factor as a float, plus a whole-minute term, truncated.
int32_t allowance_minutes(int32_t hours, float factor, int32_t extra_minutes = 0);
