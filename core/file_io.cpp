/*
 * Opens, reads, writes, renames and links files, accepting backslashes and names in another letter
 * case where a path is resolved. Opens go through resolve_read_path or resolve_write_path and then
 * open_locked, which expresses denied sharing as an exclusive flock and a plain read as a shared
 * one. The FileHandle it returns hides short transfers and interrupted calls. Text reading builds
 * on the binary read and normalises the bytes afterwards. Operations that write or add a name
 * consult file_faults first.
 */
#include "core/file_io.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/file_faults.h"

namespace {

bool is_separator(char c) { return c == '/' || c == '\\'; }

// lstat does not follow links, so a symbolic link whose target is missing still counts as present.
bool path_exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equal_ignoring_ascii_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
    return true;
}

// The entry of folder whose name equals name ignoring ASCII case, first in sorted order;
// empty when there is none.
std::string find_in_other_case(const std::string& folder, std::string_view name) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return {};
    std::vector<std::string> matches;
    while (const dirent* entry = ::readdir(dir)) {
        // All matches are gathered because readdir promises no order; taking the smallest gives
        // the same answer each time, "DATA" before "Data".
        if (equal_ignoring_ascii_case(entry->d_name, name)) matches.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    if (matches.empty()) return {};
    return *std::min_element(matches.begin(), matches.end());
}

// Resolves the components of path (already '/'-separated) before index end; the rest is
// appended unchanged.
std::string resolve_components(const std::string& path, size_t end) {
    std::string resolved;
    size_t pos = 0;
    if (!path.empty() && path[0] == '/') {
        resolved = "/";
        pos = 1;
    }
    bool lost = false;  // once a folder is missing, nothing below it can be found
    while (pos < end) {
        size_t slash = path.find('/', pos);
        // Cut at end, so that the last component to resolve never runs into the part that is
        // appended unchanged.
        if (slash == std::string::npos || slash > end) slash = end;
        std::string_view component(path.data() + pos, slash - pos);
        // Doubled slashes give an empty component, which is dropped: "a//b" becomes "a/b".
        if (!component.empty()) {
            std::string candidate = resolved;
            if (!candidate.empty() && candidate.back() != '/') candidate += '/';
            std::string exact = candidate + std::string(component);
            // An exact name wins over one in another case, and the folder is scanned only when the
            // exact one is missing.
            if (!lost && component != "." && component != ".." && !path_exists(exact)) {
                std::string other = find_in_other_case(resolved, component);
                if (!other.empty()) {
                    resolved = candidate + other;
                } else {
                    // The caller's spelling is kept for a name that is not found, so the result is
                    // still a usable path.
                    resolved = exact;
                    lost = true;
                }
            } else {
                resolved = exact;
            }
        }
        pos = slash + 1;
    }
    // Here end is the index of a slash, which is skipped and put back: "data/new.txt" with end 4
    // and a folder "Data" on disk gives "Data/new.txt".
    if (end < path.size()) {
        if (!resolved.empty() && resolved.back() != '/') resolved += '/';
        resolved.append(path, end + 1, std::string::npos);
    }
    return resolved;
}

int open_flags_cloexec(int flags) { return flags | O_CLOEXEC; }

FileHandle open_locked(const std::string& path, int flags, int lock, bool truncate_after_lock) {
    if ((flags & (O_WRONLY | O_RDWR)) != 0 && file_faults::folder_refused(path)) {
        errno = EACCES;
        return FileHandle();
    }
    int fd;
    do {
        fd = ::open(path.c_str(), open_flags_cloexec(flags), 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return FileHandle();
    FileHandle handle(fd);
    int rc;
    do {
        // LOCK_NB makes a held file fail at once instead of waiting. The lock is advisory: it
        // binds only programs that also use flock.
        rc = ::flock(fd, lock | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) return FileHandle();
    // Emptied only once the lock is held; O_TRUNC in the open would wipe a file that another
    // holder is still using.
    if (truncate_after_lock && ::ftruncate(fd, 0) != 0) return FileHandle();
    return handle;
}

bool read_all(FileHandle& file, std::string& bytes) {
    bytes.clear();
    char chunk[65536];
    for (;;) {
        int64_t got = file.read_up_to(chunk, sizeof chunk);
        // On failure bytes keeps whatever had arrived before the error.
        if (got < 0) return false;
        if (got == 0) return true;
        bytes.append(chunk, static_cast<size_t>(got));
    }
}

}  // namespace

// ---- Paths --------------------------------------------------------------------------------

std::string to_forward_slashes(std::string_view path) {
    std::string out(path);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

std::string join_path(std::string_view folder, std::string_view name) {
    // Answered first because back() below needs at least one character.
    if (folder.empty()) return std::string(name);
    std::string out(folder);
    if (!is_separator(out.back())) out += '/';
    out.append(name);
    return out;
}

// The index just after the last separator: 2 for "a/b.txt", 0 for "b.txt", and the size itself for
// "a/".
size_t last_component_start(std::string_view path) {
    for (size_t i = path.size(); i > 0; --i)
        if (is_separator(path[i - 1])) return i;
    return 0;
}

std::string resolve_read_path(std::string_view path) {
    std::string given = to_forward_slashes(path);
    if (given.empty() || path_exists(given)) return given;
    return resolve_components(given, given.size());
}

std::string resolve_write_path(std::string_view path) {
    std::string given = to_forward_slashes(path);
    size_t start = last_component_start(given);
    if (start == 0) return given;
    // Resolve the folders only: the component after the last '/' is the caller's new name.
    std::string folder = given.substr(0, start - 1);
    // An empty folder here means a name directly under the root, where there is nothing to
    // resolve.
    if (folder.empty() || path_exists(folder)) return given;
    return resolve_components(given, start - 1);
}

// ---- Text files ---------------------------------------------------------------------------

std::string normalize_text_mode(std::string_view raw) {
    // Byte 0x1A (Ctrl-Z) ends the text, as in Windows text mode; it and all that follows are
    // dropped.
    size_t end = raw.find('\x1A');
    if (end != std::string_view::npos) raw = raw.substr(0, end);
    std::string out;
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        // Only a carriage return directly before a newline goes: "a\r\r\nb" becomes "a\r\nb", and
        // a lone one stays.
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
        out += raw[i];
    }
    return out;
}

bool read_binary_file(std::string_view path, std::string& bytes) {
    // A plain read is refused while someone holds the file with sharing denied, as it was.
    FileHandle file = open_locked(resolve_read_path(path), O_RDONLY, LOCK_SH, false);
    if (!file.is_open()) return false;
    return read_all(file, bytes);
}

bool read_text_file(std::string_view path, std::string& text) {
    std::string raw;
    if (!read_binary_file(path, raw)) return false;
    text = normalize_text_mode(raw);
    return true;
}

bool write_whole_file(std::string_view path, std::string_view bytes) {
    FileHandle file = open_deny_share_write(path);
    if (!file.is_open()) return false;
    if (!file.write_all(bytes.data(), bytes.size())) return false;
    return file.close();
}

bool append_to_file(std::string_view path, std::string_view bytes) {
    // O_APPEND puts each write at the file's current end, and existing content is kept because no
    // truncation is asked for.
    FileHandle file = open_locked(resolve_write_path(path), O_WRONLY | O_CREAT | O_APPEND, LOCK_EX, false);
    if (!file.is_open()) return false;
    if (!file.write_all(bytes.data(), bytes.size())) return false;
    return file.close();
}

bool TextLineReader::open(std::string_view path) {
    m_pos = 0;
    // Cleared beforehand because a failed read leaves m_text alone, and the reader would go on
    // serving the previous file.
    m_text.clear();
    return read_text_file(path, m_text);
}

void TextLineReader::open_text(std::string text) {
    m_text = std::move(text);
    m_pos = 0;
}

bool TextLineReader::read_line(std::string& line, size_t max_chars) {
    line.clear();
    // A maximum of 0 is refused, since it would yield empty lines without ever moving forward.
    if (max_chars < 1 || at_end()) return false;
    size_t newline = m_text.find('\n', m_pos);
    size_t end = newline == std::string::npos ? m_text.size() : newline + 1;
    // The newline stays in the line, and a long line comes in pieces: "abcdef\n" with a maximum of
    // 4 gives "abcd", then "ef\n".
    end = std::min(end, m_pos + max_chars);
    line.assign(m_text, m_pos, end - m_pos);
    m_pos = end;
    return true;
}

// ---- Opens that deny sharing ----------------------------------------------------------------

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    // Without this test, assigning a handle to itself would close its own descriptor.
    if (this != &other) {
        close();
        m_fd = other.m_fd;
        // The source gives up the descriptor, so that it is closed by one owner only.
        other.m_fd = -1;
    }
    return *this;
}

bool FileHandle::close() {
    if (m_fd < 0) return true;
    // The descriptor is gone after close whatever it answers; retrying could close another's.
    int rc = ::close(m_fd);
    m_fd = -1;
    return rc == 0;
}

bool FileHandle::write_all(const void* data, size_t n) {
    if (m_fd < 0) return false;
    const char* p = static_cast<const char*>(data);
    while (n > 0) {
        // Asked anew each round: with a budget of 5, 8 bytes put 5 on disk and then fail with
        // ENOSPC, a partial write as on a really full disk.
        const size_t room = file_faults::writable_bytes(n);
        if (room == 0) {
            errno = ENOSPC;
            return false;
        }
        ssize_t put = ::write(m_fd, p, room);
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // Without progress the loop would never end, so a write of zero bytes counts as failure.
        if (put == 0) return false;
        file_faults::count_written(static_cast<size_t>(put));
        p += put;
        n -= static_cast<size_t>(put);
    }
    return true;
}

// Loops until n bytes are in or the file ends, so an answer below n means the end was reached. An
// error after some bytes still gives -1.
int64_t FileHandle::read_up_to(void* data, size_t n) {
    if (m_fd < 0) return -1;
    char* p = static_cast<char*>(data);
    size_t total = 0;
    while (total < n) {
        ssize_t got = ::read(m_fd, p + total, n - total);
        if (got < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (got == 0) break;
        total += static_cast<size_t>(got);
    }
    return static_cast<int64_t>(total);
}

int64_t FileHandle::length() const {
    if (m_fd < 0) return -1;
    struct stat st;
    if (::fstat(m_fd, &st) != 0) return -1;
    return static_cast<int64_t>(st.st_size);
}

bool rename_file(std::string_view from, std::string_view to) {
    const std::string source(from), target(to);
    if (file_faults::rename_refused(source, target)) {
        errno = EACCES;
        return false;
    }
    // An existing target file is replaced in one step. Both paths are used as given, without
    // resolving slashes or case.
    return std::rename(source.c_str(), target.c_str()) == 0;
}

bool link_file(std::string_view existing, std::string_view name) {
    const std::string source(existing), target(name);
    if (file_faults::folder_refused(target)) {
        errno = EACCES;
        return false;
    }
    // Unlike a rename, link fails when the new name already exists, so it never overwrites a file.
    return ::link(source.c_str(), target.c_str()) == 0;
}

FileHandle open_deny_share_read(std::string_view path) {
    // Exclusive although it only reads: a shared lock would let plain readers in beside it.
    return open_locked(resolve_read_path(path), O_RDONLY, LOCK_EX, false);
}

FileHandle open_deny_share_write(std::string_view path) {
    return open_locked(resolve_write_path(path), O_WRONLY | O_CREAT, LOCK_EX, true);
}
