// Channel frames: a byte stream from the other program cut into frames, and each payload
// decoded on its own.
#include <string_view>

#include "../platform/src/channel_frame.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace plat::detail;
    const char* bytes = reinterpret_cast<const char*>(data);
    ChannelFrame frame;
    decode_payload(std::string_view(bytes, size), frame);
    // The stream in two slices, as a socket may deliver it.
    FrameReader reader;
    const size_t half = size / 2;
    reader.append(bytes, half);
    while (reader.next(frame) == FrameReader::Status::frame) {}
    reader.append(bytes + half, size - half);
    while (reader.next(frame) == FrameReader::Status::frame) {}
    return 0;
}
