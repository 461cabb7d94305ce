#pragma once
// The department's records as the state file holds them, field by field in declared order.
// One field table per record drives writing, reading and the byte count, so they cannot drift.
#include <cstddef>

#include "core/byte_codec.h"
#include "purchasing/purchasing_records.h"

// For Material, SupplierInfo, PurchaseOrder and MRPRequirement.
template <class Record>
void write_record(ByteWriter& out, const Record& record);
// False when the bytes end before the record; the fields read so far keep their new values.
template <class Record>
bool read_record(ByteReader& in, Record& record);

template <class Record>
size_t record_bytes() {
    ByteWriter out;
    write_record(out, Record{});
    return out.size();
}
