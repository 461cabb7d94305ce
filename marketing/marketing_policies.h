#pragma once
// The department's part of the policies file: the link mode, the two planning horizons and
// every product's quoted lead time, price, levels, safety stock and red-line time, raw and in
// a fixed order, so that a trainee's policies carry over into another run of a scenario of
// the same structure.
#include <cstddef>
#include <cstdint>
#include <vector>

class ByteReader;
class ByteWriter;
class MarketingModel;

// 6 bytes, then 14 per product of every family.
size_t marketing_policies_size(const MarketingModel& model);
void write_marketing_policies(ByteWriter& out, const MarketingModel& model);

// The part as read, before any of it is applied.
struct MarketingPolicies {
    struct Product {
        int16_t qlt = 0, price = 0, max_level = 0, order_level = 0, red_level = 0, safety_stock = 0,
                mto_red_time = 0;
    };
    int16_t link_mode = 0, fixed_horizon = 0, planned_contract_days = 0;
    std::vector<Product> products;  // every family in order, every product of the family in order
};
// False when the bytes end first or a value lies outside what its setting can hold (a link
// mode other than 0 to 2, any other field below 0).
bool read_marketing_policies(ByteReader& in, const MarketingModel& model, MarketingPolicies& part);
