#pragma once
// The department's records as the state file holds them, field by field in declared order.
// One field table per record drives writing, reading and the byte count, so they cannot drift.
#include <cstddef>

#include "core/byte_codec.h"
#include "purchasing/purchasing_records.h"

// For Material, SupplierInfo, PurchaseOrder, MRPRequirement and LoadedShipment.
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

// A contract: its head, the 16-bit count of its dates, the dates, then its four flags.
void write_contract(ByteWriter& out, const PackageContract& contract);
enum class ContractRead { kRead, kShort, kBadDateCount };
// A date count below 0 or above the contract's date table is refused before any date is read.
ContractRead read_contract(ByteReader& in, PackageContract& contract);
