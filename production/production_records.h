#pragma once
// The department's saved records, byte for byte: the production order, the work order and
// the product. Each is written into a byte buffer and read back from one; a read that runs
// out of bytes or names an order that does not exist answers false and changes nothing.
#include <cstdint>
#include <string_view>

#include "core/byte_codec.h"
#include "core/named_list.h"
#include "core/state_version.h"
#include "production/floor/production_order.h"
#include "production/floor/r_product.h"
#include "production/floor/r_work_order.h"

inline constexpr size_t kOrderRecordBytes = 38;

void write_order(ByteWriter& out, const ProductionOrder& order);
// The work-order reference comes back null: the reader restores it from the work orders.
bool read_order(ByteReader& in, ProductionOrder& order);

// Orders are written as their indexes in the order list.
void write_work_order(ByteWriter& out, const RWork_Order& wo, const NamedListOf<ProductionOrder>& orders);
// Into a work order the caller made; its orders are appended to its requests, not assigned.
bool read_work_order(ByteReader& in, RWork_Order& wo, const NamedListOf<ProductionOrder>& orders);

// The fields a file of that version holds.
void write_product(ByteWriter& out, const RProduct& product, std::string_view version = kCurrentStateVersion);
// Fields a file of that version does not hold keep their values, except the priority (0).
bool read_product(ByteReader& in, RProduct& product, std::string_view version);
