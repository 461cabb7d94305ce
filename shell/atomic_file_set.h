#pragma once
// Files that stand or fall together, as a saved session does: each is written to a temporary
// name beside its target, every write and close checked, and only when all of them are whole
// are they synced and renamed over their targets. A failure anywhere, a refused rename among
// them, removes the temporaries and leaves every target as it was.
#include <functional>
#include <string>
#include <vector>

class BinFile;

class AtomicFileSet {
public:
    // Writes the file's content; false (or a failed file, which its Close reports) refuses it.
    using Writer = std::function<bool(BinFile& file)>;

    void add(std::string target, Writer write);
    // The target becomes a byte-for-byte copy of the source.
    void add_copy(std::string target, std::string source);

    // True when every target now holds its new content.
    bool commit();
    // Why the last commit failed, in the system's words ("Permission denied", "No space left
    // on device"); empty when it succeeded or the system gave no cause.
    std::string failure_cause() const;

    // Temporaries are named with this prefix in their target's folder: a leading '.' leaves
    // them with an empty base name, which no session file has.
    static constexpr const char* kTemporaryPrefix = ".vosk-save-";

private:
    struct Entry {
        std::string target;
        std::string source;  // copies only
        Writer write;
        std::string temporary;
        std::string previous;   // a second name of the target's previous file, while the set goes in
        bool replaced = false;  // the target holds its new content
    };
    bool write_temporary(Entry& entry);
    bool keep_previous(Entry& entry);
    void put_back_previous();
    void remove_temporaries();
    void remove_previous();

    std::vector<Entry> m_entries;
    int m_error = 0;  // errno at the first failed step
};

// Flushes a written file, or a folder's entries, to the disk; false when it cannot.
bool sync_path(const std::string& path);
