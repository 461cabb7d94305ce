// Images: a device-independent bitmap's bytes, read for its header, decoded, and made into a
// bitmap as the program's pictures are.
#include <vector>

#include "fuzz_support.h"
#include "plat/dib.h"
#include "plat/gdi.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::bring_platform_up();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plat::DibHeader header{};
    plat::dib_read_header(data, size, header);
    int32_t width = 0, height = 0;
    std::vector<plat::Colorref> pixels;
    plat::dib_decode(data, size, width, height, pixels);
    const plat::Hdc dc = plat::create_compatible_dc(0);
    const plat::Hbitmap bitmap = plat::create_dibitmap(dc, data, size);
    if (bitmap) plat::delete_object(bitmap);
    plat::delete_dc(dc);
    return 0;
}
