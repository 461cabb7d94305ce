#pragma once
// The department's records as the state file holds them, field by field in declared order.
// One field walk per record drives writing, reading and the byte count, so they cannot drift.
#include <cstddef>

#include "core/byte_codec.h"
#include "purchasing/purchasing_records.h"

void write_record(ByteWriter& out, const Material& material);
void write_record(ByteWriter& out, const SupplierInfo& supplier);
void write_record(ByteWriter& out, const PurchaseOrder& order);
void write_record(ByteWriter& out, const MRPRequirement& requirement);

// False when the bytes end before the record; the fields read so far keep their new values.
bool read_record(ByteReader& in, Material& material);
bool read_record(ByteReader& in, SupplierInfo& supplier);
bool read_record(ByteReader& in, PurchaseOrder& order);
bool read_record(ByteReader& in, MRPRequirement& requirement);

template <class Record>
size_t record_bytes() {
    ByteWriter out;
    write_record(out, Record{});
    return out.size();
}
