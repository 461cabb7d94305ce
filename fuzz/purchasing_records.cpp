// Purchasing's records as a saved state holds them: each kind read from the input's bytes.
#include <string_view>

#include "fuzz_support.h"
#include "purchasing/purchasing_record_bytes.h"

namespace {

template <class Record>
void read_all(std::string_view bytes) {
    ByteReader in(bytes);
    Record record;
    while (read_record(in, record)) {}
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    read_all<Material>(bytes);
    read_all<SupplierInfo>(bytes);
    read_all<PurchaseOrder>(bytes);
    read_all<MRPRequirement>(bytes);
    return 0;
}
