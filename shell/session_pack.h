#pragma once
// The session file pack: a session's files (and optionally a run file and an events file of
// the same base name) in one file, their bytes unchanged, and back again. A pack is checked
// whole before any member is written, and members are written all or nothing.
#include <cstdint>
#include <string>

enum : int32_t {
    PACK_RUN_FILE = 1,
    PACK_EVENTS_FILE = 2,
    PACK_SESSION_FILES = 4,
};

// Packs the included files of the base name into "<base>.MRF". 1 packed; 0 when a member
// cannot be read or the pack cannot be written (no pack is left then).
int pack_session(const std::string& base_name, int32_t flags);

// Unpacks under the pack path cut at its last '.'. 1 unpacked; 0 for a pack that cannot be
// read, is not of version "01.00.00", names no member or an unknown one, or whose lengths do
// not add up to its bytes exactly (nothing is written then), or a member that cannot be written.
int unpack_session(const std::string& pack_path);

// The first 1,546 bytes of the file (fewer when it is shorter). 1 read, 0 it cannot be opened.
int read_file_head(const std::string& path, std::string& head);
