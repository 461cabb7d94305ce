// Frames between the two programs: every kind survives the trip in any slicing, and anything
// malformed or oversized is refused for good.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "../../platform/src/channel_frame.h"

namespace {

using namespace plat::detail;

// Checks the byte format of channel frames in both directions. Frames from one_of_each_kind() go
// through encode_frame() into one stream, which a FrameReader takes in pieces and turns back into
// frames for comparison. Other tests pin down the layout: a 4-byte length, low byte first, then a
// payload that starts with the kind byte. A reader keeps its state between calls: unfinished bytes
// wait for the next append, and a malformed frame ends its use for good.
ChannelFrame make(FrameKind kind) {
    ChannelFrame f;
    f.kind = kind;
    return f;
}

// Covers each of the fifteen kinds tested here, some of them several times to vary the optional
// fields. Assigning make() to f clears the fields of the previous kind; where f is only altered,
// the other fields stay on purpose.
std::vector<ChannelFrame> one_of_each_kind() {
    std::vector<ChannelFrame> frames;
    ChannelFrame f = make(FrameKind::ready);
    // The size is given because the token starts with a null byte. The literal is split after \xFF
    // because the letters a to f would otherwise be read as more hex digits.
    f.token = std::string("\x00\x01\xFE\xFF" "abcdefghijkl", 16);
    frames.push_back(f);
    frames.push_back(make(FrameKind::ready));  // the answer carries no token

    f = make(FrameKind::post);
    // Values with the high bit set and a negative lparam show up any loss of sign or width.
    f.hwnd = 0x00038001; f.message = 1567; f.wparam = 0xFFFFFFFF; f.lparam = -2;
    frames.push_back(f);

    f = make(FrameKind::send);
    f.request = 7; f.hwnd = 0x8002; f.message = 0x000C; f.wparam = 0; f.lparam = 1;
    // Fifteen bytes, counting the null inside, which would cut the text to eleven if the size were
    // left out.
    f.text = std::string("Caf\xE9 \x80 with\0nul", 15);
    frames.push_back(f);
    f.text = std::string();  // an empty text is not an absent one
    frames.push_back(f);
    f.text.reset();
    frames.push_back(f);

    f = make(FrameKind::reply);
    f.request = 0xFFFFFFFF; f.result = -1; f.text = "Set Machine Work Percent";
    frames.push_back(f);

    f = make(FrameKind::find_window);
    f.request = 3; f.class_name = "AfxFrame"; f.text = "App Tutorial";
    frames.push_back(f);
    f.class_name.reset();
    frames.push_back(f);
    f.class_name = "x"; f.text.reset();
    frames.push_back(f);

    f = make(FrameKind::child_by_id);
    f.request = 4; f.hwnd = 0x12; f.number = -1;
    frames.push_back(f);

    f = make(FrameKind::set_text);
    f.request = 5; f.hwnd = 0x13; f.text = "12";
    frames.push_back(f);

    for (FrameKind kind :
         {FrameKind::get_text, FrameKind::activate, FrameKind::repaint, FrameKind::enabled, FrameKind::box_open}) {
        f = make(kind);
        f.request = 6; f.hwnd = 0x14;
        frames.push_back(f);
    }

    f = make(FrameKind::show);
    f.request = 8; f.hwnd = 0x15; f.number = 5;
    frames.push_back(f);

    f = make(FrameKind::open_popup);
    f.request = 9; f.hwnd = 0x16; f.number = 2; f.x = -10; f.y = 300;
    frames.push_back(f);

    f = make(FrameKind::accelerator);
    f.request = 10; f.number = 'C'; f.x = 0x10;
    frames.push_back(f);
    return frames;
}

// Joins the encoded frames with nothing between them, so a reader can find the borders only by the
// length fields. EXPECT is used because ASSERT cannot return from a function with a result.
std::string stream_of(const std::vector<ChannelFrame>& frames) {
    std::string stream;
    for (const ChannelFrame& f : frames) {
        std::string bytes;
        EXPECT_TRUE(encode_frame(f, bytes));
        stream += bytes;
    }
    return stream;
}

// Takes frames until the reader has no more to give and reports the reason in last. The same f
// goes into every call, so next() must clear optional fields the new frame lacks; a ready frame
// with a token followed by one without shows whether it does.
std::vector<ChannelFrame> read_all(FrameReader& reader, FrameReader::Status& last) {
    std::vector<ChannelFrame> frames;
    ChannelFrame f;
    while ((last = reader.next(f)) == FrameReader::Status::frame) {
        frames.push_back(f);
    }
    return frames;
}

TEST(ChannelFrames, EveryKindRoundTripsInOrderWhateverTheSlicing) {
    const std::vector<ChannelFrame> frames = one_of_each_kind();
    const std::string stream = stream_of(frames);
    // Slices of one byte split even the length field, while the last size delivers the whole
    // stream in one append.
    for (size_t slice : {size_t{1}, size_t{3}, size_t{7}, stream.size()}) {
        SCOPED_TRACE(slice);
        FrameReader reader;
        std::vector<ChannelFrame> received;
        FrameReader::Status last = FrameReader::Status::need_more;
        for (size_t at = 0; at < stream.size(); at += slice) {
            reader.append(stream.data() + at, std::min(slice, stream.size() - at));
            for (ChannelFrame& f : read_all(reader, last)) {
                received.push_back(std::move(f));
            }
            // After the last slice this also shows that no frame is ready and unread and that
            // nothing was found malformed.
            ASSERT_EQ(last, FrameReader::Status::need_more);
        }
        EXPECT_EQ(received, frames);
    }
}

TEST(ChannelFrames, LengthIsLittleEndianBeforeThePayload) {
    ChannelFrame f = make(FrameKind::post);
    f.hwnd = 0x04030201;
    std::string bytes;
    ASSERT_TRUE(encode_frame(f, bytes));
    // The payload is the kind byte and four 4-byte fields, 1 + 4 * 4 = 17, which is the 0x11 in
    // the length below. The length does not count its own 4 bytes.
    ASSERT_EQ(bytes.size(), 4u + 17u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x11\x00\x00\x00", 4));
    EXPECT_EQ(bytes.substr(4, 5), std::string("\x02\x01\x02\x03\x04", 5));
}

TEST(ChannelFrames, PayloadUpTo64KiBIsAcceptedAndOneByteMoreRefused) {
    // A send frame carries 1 + 5 * 4 bytes, the presence byte and a 4-byte length before its text.
    const size_t overhead = 1 + 5 * 4 + 1 + 4;
    ChannelFrame f = make(FrameKind::send);
    // The largest text that fits: 65536 - 26 = 65510 bytes.
    f.text = std::string(max_frame_payload - overhead, 'x');
    std::string bytes;
    ASSERT_TRUE(encode_frame(f, bytes));
    FrameReader reader;
    reader.append(bytes.data(), bytes.size());
    ChannelFrame back;
    ASSERT_EQ(reader.next(back), FrameReader::Status::frame);
    EXPECT_EQ(back, f);

    f.text->push_back('x');
    EXPECT_FALSE(encode_frame(f, bytes));
}

TEST(ChannelFrames, MalformedInputIsRefused) {
    // Each entry is a raw length and payload. Apart from the bad lengths, the length matches the
    // bytes supplied, so the reader has a whole frame and cannot answer need_more: the short post
    // has 5 bytes where 17 are needed, the long one 0x12 = 18. Sizes are written out because the
    // data contains null bytes. The kind beyond the last is 0x10 = 16, so a new kind with that
    // value would need this case changed.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"zero length", std::string("\x00\x00\x00\x00", 4)},
        {"length above 64 KiB, refused from the header alone", std::string("\x01\x00\x01\x00", 4)},
        {"length far above", std::string("\xFF\xFF\xFF\xFF", 4)},
        {"kind 0", std::string("\x01\x00\x00\x00\x00", 5)},
        {"kind beyond the last", std::string("\x01\x00\x00\x00\x10", 5)},
        {"post cut short", std::string("\x05\x00\x00\x00\x02\x01\x00\x00\x00", 9)},
        {"post with a byte too many", std::string("\x12\x00\x00\x00\x02", 5) + std::string(17, '\0')},
        {"token of the wrong size", std::string("\x06\x00\x00\x00\x01" "abcde", 10)},
        {"text length beyond the payload",
         std::string("\x0D\x00\x00\x00\x07", 5) + std::string(8, '\0') + std::string("\xFF\x00\x00\x00", 4)},
        {"presence byte neither 0 nor 1",
         std::string("\x0A\x00\x00\x00\x04", 5) + std::string(8, '\0') + std::string("\x02", 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrameReader reader;
        reader.append(c.bytes.data(), c.bytes.size());
        ChannelFrame f;
        EXPECT_EQ(reader.next(f), FrameReader::Status::malformed);
        // Nothing after a fault is trusted, however well formed.
        std::string good;
        // This frame would be accepted by a fresh reader, so the second refusal comes from the
        // state the first fault left behind.
        ASSERT_TRUE(encode_frame(make(FrameKind::post), good));
        reader.append(good.data(), good.size());
        EXPECT_EQ(reader.next(f), FrameReader::Status::malformed);
    }
}

TEST(ChannelFrames, RequestKindsAreThoseAnsweredByAReply) {
    // The two loops together name fifteen kinds, twelve requests and three others; a new kind has
    // to be added to one of them by hand.
    for (FrameKind kind : {FrameKind::send, FrameKind::find_window, FrameKind::child_by_id, FrameKind::set_text,
                           FrameKind::get_text, FrameKind::show, FrameKind::activate, FrameKind::repaint,
                           FrameKind::open_popup, FrameKind::enabled, FrameKind::box_open, FrameKind::accelerator}) {
        EXPECT_TRUE(is_request(kind)) << static_cast<int>(kind);
    }
    for (FrameKind kind : {FrameKind::ready, FrameKind::post, FrameKind::reply}) {
        EXPECT_FALSE(is_request(kind)) << static_cast<int>(kind);
    }
}

}  // namespace
