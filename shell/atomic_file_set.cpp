#include "shell/atomic_file_set.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <set>
#include <system_error>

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
    m_entries.push_back(Entry{std::move(target), {}, std::move(write), {}, {}, false});
}

void AtomicFileSet::add_copy(std::string target, std::string source) {
    m_entries.push_back(Entry{std::move(target), std::move(source), {}, {}, {}, false});
}

bool AtomicFileSet::write_temporary(Entry& entry) {
    // A file that exists in another letter case is replaced in that spelling, so two
    // spellings of one name never stand side by side.
    entry.target = resolve_read_path(entry.target);
    entry.temporary = temporary_name(entry.target, static_cast<size_t>(&entry - m_entries.data()));
    // Looking for the target's spelling may leave a cause that is not the write's.
    errno = 0;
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

bool AtomicFileSet::keep_previous(Entry& entry) {
    struct stat st {};
    if (::lstat(entry.target.c_str(), &st) != 0) return errno == ENOENT;
    entry.previous = entry.temporary + ".old";
    // A second name costs nothing and leaves the target in place meanwhile; where the file
    // system has none, a synced copy does the same job.
    if (link_file(entry.target, entry.previous)) return true;
    return copy_file_binary(entry.target, entry.previous) && sync_path(entry.previous);
}

void AtomicFileSet::put_back_previous() {
    for (Entry& entry : m_entries) {
        if (!entry.replaced) continue;
        if (entry.previous.empty()) {
            std::remove(entry.target.c_str());
        } else {
            // Where the system refuses this rename too, the previous bytes stay under their
            // second name rather than being removed with the others.
            rename_file(entry.previous, entry.target);
            entry.previous.clear();
        }
        entry.replaced = false;
    }
}

void AtomicFileSet::remove_previous() {
    for (Entry& entry : m_entries) {
        if (!entry.previous.empty()) std::remove(entry.previous.c_str());
        entry.previous.clear();
    }
}

bool AtomicFileSet::commit() {
    // The cause is the first failure's: cleaning up after it may set errno again.
    m_error = 0;
    const auto note_failure = [this](bool done) {
        if (!done && m_error == 0) m_error = errno;
        return done;
    };
    bool whole = true;
    for (Entry& entry : m_entries) {
        whole = note_failure(write_temporary(entry));
        if (!whole) break;
    }
    std::set<std::string> folders;
    for (const Entry& entry : m_entries) folders.insert(folder_or_current(entry.target));
    if (whole) {
        for (const std::string& folder : folders) sync_path(folder);
        // The previous files stay under second names until every new one is in place, so a
        // refused rename never leaves a mixture of two sets behind.
        for (Entry& entry : m_entries) {
            whole = note_failure(keep_previous(entry));
            if (!whole) break;
        }
    }
    if (whole) {
        for (Entry& entry : m_entries) {
            whole = note_failure(rename_file(entry.temporary, entry.target));
            if (!whole) break;
            entry.temporary.clear();
            entry.replaced = true;
        }
        if (!whole) put_back_previous();
    }
    remove_temporaries();
    remove_previous();
    for (const std::string& folder : folders) sync_path(folder);
    return whole;
}

std::string AtomicFileSet::failure_cause() const {
    return m_error == 0 ? std::string() : std::generic_category().message(m_error);
}
