#pragma once
// The department's part of the policies file: the planning, machine, release and buffer
// settings and every product's priority, raw and in a fixed order, so that a trainee's
// policies carry over into another run of a scenario of the same structure.
#include <cstddef>

class ByteReader;
class ByteWriter;
class ProductionModel;

// 32 bytes, 4 per machine and 2 per product.
size_t production_policies_size(const ProductionModel& model);
void write_production_policies(ByteWriter& out, const ProductionModel& model);
// Reads the same layout. False, changing nothing, when the bytes end first or a value lies
// outside what the setting can hold. The planning of the release policy is left to the
// caller's steps after the whole file is read.
bool read_production_policies(ByteReader& in, ProductionModel& model);
