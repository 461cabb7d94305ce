/*
 * Joins a session's files into one pack and splits it again. The pack holds the version, the
 * flags, one length per member and then the members' bytes end to end; it stores no names, so both
 * directions rely on member_names giving the same order for the same flags. Both gather and check
 * everything in memory first and leave the writing to an AtomicFileSet commit.
 */
#include "shell/session_pack.h"

#include <fstream>
#include <vector>

#include "core/bin_file.h"
#include "core/byte_codec.h"
#include "core/file_io.h"
#include "core/path_text.h"
#include "shell/atomic_file_set.h"

namespace {

constexpr char kVersion[] = "01.00.00";
constexpr size_t kVersionBytes = 8;
constexpr size_t kHeadBytes = 1546;
constexpr int32_t kAllFlags = PACK_RUN_FILE | PACK_EVENTS_FILE | PACK_SESSION_FILES;

// The members of a pack with these flags, in pack order.
std::vector<std::string> member_names(const std::string& base, int32_t flags) {
    // Changing this order or an extension would make existing packs unpack into the wrong files,
    // since a member is known only by its place.
    std::vector<std::string> names;
    if (flags & PACK_RUN_FILE) names.push_back(base + ".run");
    if (flags & PACK_EVENTS_FILE) names.push_back(base + ".evt");
    if (flags & PACK_SESSION_FILES)
        for (const char* extension : {".vkb", ".mgr", ".mrk", ".prd", ".prc", ".fnc"}) names.push_back(base + extension);
    return names;
}

// Accepts 1 to 7: 0 would name no member, and 8 sets a bit that stands for none.
bool flags_valid(int32_t flags) { return flags != 0 && (flags & ~kAllFlags) == 0; }

}  // namespace

int pack_session(const std::string& base_name, int32_t flags) {
    if (!flags_valid(flags)) return 0;
    std::vector<std::string> contents;
    for (const std::string& name : member_names(base_name, flags)) {
        std::string bytes;
        // A member is found in any letter case.
        if (!read_binary_file(name, bytes) || bytes.size() > INT32_MAX) return 0;
        contents.push_back(std::move(bytes));
    }
    ByteWriter head;
    // Eight bytes leave out the array's closing zero.
    head.put_bytes(kVersion, kVersionBytes);
    head.put_i32(flags);
    for (const std::string& bytes : contents) head.put_i32(static_cast<int32_t>(bytes.size()));
    AtomicFileSet pack;
    // The captured references stay good because commit runs before this function returns.
    pack.add(base_name + ".MRF", [&head, &contents](BinFile& file) {
        if (!file.WriteBytes(head)) return false;
        for (const std::string& bytes : contents)
            if (!file.Write(bytes.data(), bytes.size())) return false;
        return true;
    });
    return pack.commit() ? 1 : 0;
}

int unpack_session(const std::string& pack_path) {
    std::string bytes;
    if (!read_binary_file(pack_path, bytes)) return 0;
    ByteReader in(bytes);
    std::string version(kVersionBytes, '\0');
    int32_t flags = 0;
    if (!in.get_bytes(version.data(), kVersionBytes) || version != kVersion || !in.get_i32(flags) || !flags_valid(flags))
        return 0;
    std::string base = pack_path;
    cut_extension(base);
    const std::vector<std::string> names = member_names(base, flags);
    std::vector<int64_t> lengths;
    // Summed in 64 bits: up to eight lengths, each as large as an int32_t allows, could overflow
    // 32.
    int64_t total = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        int32_t length = 0;
        if (!in.get_i32(length) || length < 0) return 0;
        lengths.push_back(length);
        total += length;
    }
    if (total != static_cast<int64_t>(in.remaining())) return 0;
    // The first member starts where the reader stopped, just after the lengths.
    size_t at = bytes.size() - in.remaining();
    AtomicFileSet members;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string_view member(bytes.data() + at, static_cast<size_t>(lengths[i]));
        at += member.size();
        // Each view points into bytes, which must stay unchanged until commit is done.
        members.add(names[i], [member](BinFile& file) { return file.Write(member.data(), member.size()); });
    }
    return members.commit() ? 1 : 0;
}

int read_file_head(const std::string& path, std::string& head) {
    // Read shared: another program may hold the file open.
    std::ifstream file(resolve_read_path(path), std::ios::binary);
    if (!file.is_open()) return 0;
    head.assign(kHeadBytes, '\0');
    file.read(head.data(), static_cast<std::streamsize>(kHeadBytes));
    // Cuts the buffer to what was read: a 100-byte file gives 100 bytes, an empty one an empty
    // head.
    head.resize(static_cast<size_t>(file.gcount()));
    return 1;
}
