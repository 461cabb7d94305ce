#include "shell/atomic_file_set.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <set>

#include "core/bin_file.h"
#include "core/file_helpers.h"
#include "core/file_io.h"
#include "core/path_text.h"

namespace {

std::string folder_or_current(const std::string& path) {
    const size_t start = last_component_start(path);
    return start == 0 ? std::string(".") : path.substr(0, start - 1);
}

std::string temporary_name(const std::string& target, size_t index) {
    static unsigned serial = 0;
    const std::string folder = folder_or_current(target);
    return join_path(folder, std::string(AtomicFileSet::kTemporaryPrefix) + std::to_string(::getpid()) + "-" +
                                 std::to_string(++serial) + "-" + std::to_string(index) + ".tmp");
}

}  // namespace

bool sync_path(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

void AtomicFileSet::add(std::string target, Writer write) {
    m_entries.push_back(Entry{std::move(target), {}, std::move(write), {}});
}

void AtomicFileSet::add_copy(std::string target, std::string source) {
    m_entries.push_back(Entry{std::move(target), std::move(source), {}, {}});
}

bool AtomicFileSet::write_temporary(Entry& entry) {
    // A file that exists in another letter case is replaced in that spelling, so two
    // spellings of one name never stand side by side.
    entry.target = resolve_read_path(entry.target);
    entry.temporary = temporary_name(entry.target, static_cast<size_t>(&entry - m_entries.data()));
    bool whole = false;
    if (entry.write) {
        BinFile file;
        if (file.Create(entry.temporary)) {
            const bool written = entry.write(file);
            whole = file.Close() && written;
        }
    } else {
        whole = copy_file_binary(entry.source, entry.temporary);
    }
    return whole && sync_path(entry.temporary);
}

void AtomicFileSet::remove_temporaries() {
    for (Entry& entry : m_entries) {
        if (!entry.temporary.empty()) std::remove(entry.temporary.c_str());
        entry.temporary.clear();
    }
}

bool AtomicFileSet::commit() {
    for (Entry& entry : m_entries) {
        if (!write_temporary(entry)) {
            remove_temporaries();
            return false;
        }
    }
    std::set<std::string> folders;
    for (const Entry& entry : m_entries) folders.insert(folder_or_current(entry.target));
    for (const std::string& folder : folders) sync_path(folder);
    bool renamed = true;
    for (Entry& entry : m_entries) {
        if (std::rename(entry.temporary.c_str(), entry.target.c_str()) != 0) {
            renamed = false;
            break;
        }
        entry.temporary.clear();
    }
    remove_temporaries();
    for (const std::string& folder : folders) sync_path(folder);
    return renamed;
}
