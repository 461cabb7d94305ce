#include "controls/resource_bitmap.h"

#include "plat/dib.h"
#include "plat/resource.h"

namespace {
constexpr size_t kFileHeaderSize = 14;
}

plat::Hbitmap load_resource_bitmap(int32_t id) {
    const plat::BitmapResource* resource = plat::find_bitmap_resource(id);
    if (!resource) return 0;
    const auto bytes = resource->bytes;
    if (bytes.size() <= kFileHeaderSize || bytes[0] != 'B' || bytes[1] != 'M') return 0;
    // The packed DIB follows the file header; its own header says where the rows are.
    return plat::create_dibitmap(0, bytes.data() + kFileHeaderSize, bytes.size() - kFileHeaderSize);
}
