// .BMP files: a 14-byte file header, then the packed DIB. Read and written field by field
// in chunks of at most 32,767 bytes.
#include <algorithm>
#include <cstring>
#include <string>

#include "controls/dib_bytes.h"
#include "controls/dib_helpers.h"
#include "core/file_io.h"
#include "core/heap.h"
#include "plat/dib.h"
#include "plat/input.h"

using namespace dib_bytes;

namespace {

constexpr uint16_t bmp_type = 19778;   // "BM"
constexpr size_t file_header_size = 14;
constexpr size_t chunk = 32767;

// A short read fails the whole call, so a truncated file is not taken for a complete one. 70,000
// bytes go as 32,767, 32,767 and 4,466; n of 0 succeeds without reading.
bool read_chunked(std::FILE* file, uint8_t* out, size_t n) {
    while (n > 0) {
        const size_t part = std::min(n, chunk);
        if (std::fread(out, 1, part, file) != part) return false;
        out += part;
        n -= part;
    }
    return true;
}

bool write_chunked(std::FILE* file, const uint8_t* bytes, size_t n) {
    while (n > 0) {
        const size_t part = std::min(n, chunk);
        if (std::fwrite(bytes, 1, part, file) != part) return false;
        bytes += part;
        n -= part;
    }
    return true;
}

// Measures by seeking to the end, then puts the position back so that the caller reads on from
// where it stood; -1 on failure.
long file_length(std::FILE* file) {
    const long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) return -1;
    const long length = std::ftell(file);
    if (std::fseek(file, here, SEEK_SET) != 0) return -1;
    return length;
}

}  // namespace

// Headers go into local buffers and are checked against the file's length before the block is
// allocated. The file is left open for the caller.
Dib dib_read(std::FILE* file) {
    if (!file) return Dib{};
    const long length = file_length(file);
    uint8_t file_header[file_header_size];
    uint8_t header[plat::DIB_INFO_HEADER_SIZE];
    if (length < 0 || !read_chunked(file, file_header, sizeof file_header)) return Dib{};
    if (get16(file_header) != bmp_type) return Dib{};
    // The size field is read alone, so another header form is refused before the remaining bytes
    // are taken for this one.
    if (!read_chunked(file, header, 4) || get32(header) != plat::DIB_INFO_HEADER_SIZE) return Dib{};
    if (!read_chunked(file, header + 4, sizeof header - 4)) return Dib{};

    // Every field that sizes something is checked before it does.
    const int32_t width = static_cast<int32_t>(get32(header + 4));
    const int32_t height = static_cast<int32_t>(get32(header + 8));
    const uint16_t bits = get16(header + 14);
    const uint32_t compression = get32(header + 16);
    // A negative height, which marks rows stored top first, is refused here too, so accepted rows
    // are bottom first.
    if (width <= 0 || height <= 0) return Dib{};
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return Dib{};
    const uint64_t most_colors = uint64_t{1} << bits;
    uint32_t colors = get32(header + 32);
    if (colors > most_colors) return Dib{};
    // Zero stands for the depth's full table: 256 entries at 8 bits, none at 24.
    if (colors == 0) colors = bits == 24 ? 0 : static_cast<uint32_t>(most_colors);
    const uint64_t plain_size = static_cast<uint64_t>(dib_row_bytes(width, bits)) * static_cast<uint64_t>(height);
    uint32_t image = get32(header + 20);
    if (image == 0) {
        // The limit keeps the 64-bit product from being cut when it is stored in 32 bits.
        if (plain_size > 0x7FFFFFFFu) return Dib{};
        image = static_cast<uint32_t>(plain_size);
    }
    // A run-length image is shorter than its rows; a plain one must hold them all.
    if (compression == plat::BI_RGB && image < plain_size) return Dib{};
    // The settled values go back into the header, so the block describes itself with the same
    // sizes that were used to lay it out.
    put32(header + 32, colors);
    put32(header + 20, image);

    const size_t table = static_cast<size_t>(colors) * 4;
    // With 256 colours the table ends at 14 + 40 + 1,024 = 1,078.
    const uint64_t table_end = file_header_size + plat::DIB_INFO_HEADER_SIZE + table;
    if (table_end > static_cast<uint64_t>(length)) return Dib{};
    const uint32_t offset = get32(file_header + 10);
    // Offset 0 puts the rows right after the table. Another offset may leave a gap but may not
    // reach back into the table.
    const uint64_t rows_at = offset != 0 ? offset : table_end;
    if (offset != 0 && (offset < table_end || offset > static_cast<uint64_t>(length))) return Dib{};
    if (rows_at + image > static_cast<uint64_t>(length)) return Dib{};

    Dib dib;
    const size_t total = plat::DIB_INFO_HEADER_SIZE + table + image;
    dib.bytes = static_cast<uint8_t*>(heap_alloc(total));
    if (!dib.bytes) return Dib{};
    dib.size = total;
    std::memcpy(dib.bytes, header, sizeof header);
    uint8_t* rows = dib.bytes + plat::DIB_INFO_HEADER_SIZE + table;
    // The table follows the header directly; the seek then skips any gap, which the packed block
    // does not keep.
    const bool read = read_chunked(file, dib.bytes + plat::DIB_INFO_HEADER_SIZE, table) &&
                      std::fseek(file, static_cast<long>(rows_at), SEEK_SET) == 0 && read_chunked(file, rows, image);
    // dib_free also clears dib, so the return below hands back an empty one.
    if (!read) dib_free(dib);
    return dib;
}

Dib dib_read_file(std::string_view path) {
    plat::WaitCursor wait;
    std::FILE* file = std::fopen(resolve_read_path(path).c_str(), "rb");
    if (!file) return Dib{};
    Dib dib = dib_read(file);
    std::fclose(file);
    return dib;
}

// Refusals come before the file is opened, because opening with "wb" empties an existing file. The
// image size is stored in the caller's block even if the writing then fails.
int32_t dib_save_file(Dib& dib, std::string_view path) {
    if (dib.empty()) return DIB_SAVE_NO_DIB;
    // Tested before the size check below, which would report an old-form header as
    // DIB_SAVE_CANNOT_LOCK.
    if (dib.size >= 4 && get32(dib.bytes) == plat::DIB_CORE_HEADER_SIZE) return DIB_SAVE_CORE_HEADER;
    // A block too small for what its header says cannot be written out whole.
    if (dib.size < plat::DIB_INFO_HEADER_SIZE || get32(dib.bytes) != plat::DIB_INFO_HEADER_SIZE)
        return DIB_SAVE_CANNOT_LOCK;
    const uint32_t compression = get32(dib.bytes + 16);
    uint32_t image = get32(dib.bytes + 20);
    if (compression != plat::BI_RLE8 && compression != plat::BI_RLE4) {
        image = static_cast<uint32_t>(dib_row_bytes(dib_width(dib.bytes), dib_bit_count(dib.bytes)) *
                                      static_cast<size_t>(std::max(dib_height(dib.bytes), 0)));
        put32(dib.bytes + 20, image);
    }
    const size_t head = plat::DIB_INFO_HEADER_SIZE + static_cast<size_t>(dib_palette_size(dib.bytes));
    if (head + image > dib.size) return DIB_SAVE_CANNOT_LOCK;

    // Zeroed because the four bytes between the file size and the row offset are not set below.
    uint8_t file_header[file_header_size] = {};
    put16(file_header, bmp_type);
    // A 2 x 2 picture at 24 bits has 8-byte rows: the image is 16 bytes, the rows start at 54 and
    // the file size is 70.
    put32(file_header + 2, static_cast<uint32_t>(file_header_size + head + image));
    put32(file_header + 10, static_cast<uint32_t>(file_header_size + head));
    std::FILE* file = std::fopen(resolve_write_path(path).c_str(), "wb");
    if (!file) return DIB_SAVE_WRITE_FAILED;
    const bool written = write_chunked(file, file_header, sizeof file_header) &&
                         write_chunked(file, dib.bytes, head + image);
    // Closing flushes buffered bytes, so its failure counts as a failed write. It runs after a
    // failed write as well, to release the file.
    const bool closed = std::fclose(file) == 0;
    return written && closed ? DIB_SAVE_OK : DIB_SAVE_WRITE_FAILED;
}
