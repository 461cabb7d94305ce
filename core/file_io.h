#pragma once
// The file rules every core routine shares: path separators and joins, the second look-up
// of a name in other letter case, text files read as the old text mode read them, line reads
// in pieces of a given size, and opens that deny sharing to everybody else.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// ---- Paths --------------------------------------------------------------------------------

// The path with every '\' turned into '/'.
std::string to_forward_slashes(std::string_view path);

// folder + '/' + name; the folder alone may end in a separator, and an empty folder gives
// the name unchanged.
std::string join_path(std::string_view folder, std::string_view name);

// Index of the first character of the last path component (after the last '/' or '\');
// 0 when the path has no separator. Cuts at a dot look at the text from here on only, so that
// a dotted folder never swallows a file name.
size_t last_component_start(std::string_view path);

// The name to open for reading: separators made '/', and when the path does not exist as
// given, each component that does not exist exactly is looked up again in its folder
// ignoring ASCII letter case, the first match in sorted order winning. When no match exists
// the path is given back as written (with '/' separators), so the open fails as it should.
std::string resolve_read_path(std::string_view path);

// The name to create or write: the folders are resolved as for reading, the last component
// is kept exactly as given (a new file bears the name its caller chose).
std::string resolve_write_path(std::string_view path);

// ---- Text files ---------------------------------------------------------------------------

// Bytes as the old run-time's text mode delivered them: the first Ctrl-Z (0x1A) ends the
// text, and each CR LF pair becomes a single LF. A CR not followed by LF stays.
std::string normalize_text_mode(std::string_view raw);

// Reads a whole file (resolved for reading) as raw bytes; false when it cannot be opened or read.
bool read_binary_file(std::string_view path, std::string& bytes);

// Reads a whole text file and normalises it; false when it cannot be opened or read.
bool read_text_file(std::string_view path, std::string& text);

// Writes the bytes as the file's whole content (created, or emptied first); true only when
// every byte arrived. Files we write use LF; nothing is translated on the way.
bool write_whole_file(std::string_view path, std::string_view bytes);

// Appends the bytes at the end of the file, creating it when missing; true only when every
// byte arrived.
bool append_to_file(std::string_view path, std::string_view bytes);

// A text file served line by line, as a buffered text stream's line read did: each read
// gives at most max_chars characters, stopping after the line feed that ends a line, so a
// longer line arrives in several pieces. The file is read whole and normalised when opened.
class TextLineReader {
public:
    bool open(std::string_view path);  // false when the file cannot be read
    void open_text(std::string text);  // serves an already normalised text
    // The next piece into line; false (line emptied) at the end of the text or for
    // max_chars below 1.
    bool read_line(std::string& line, size_t max_chars);
    bool at_end() const { return m_pos >= m_text.size(); }

private:
    std::string m_text;
    size_t m_pos = 0;
};

// ---- Names -------------------------------------------------------------------------------

// Renames from onto to (exact names), replacing an existing file as one step; false when the
// system refuses.
bool rename_file(std::string_view from, std::string_view to);

// A second name for an existing file, both names sharing its bytes; false where the file
// system has no such links, or refuses.
bool link_file(std::string_view existing, std::string_view name);

// ---- Opens that deny sharing ----------------------------------------------------------------

// An owned low-level file descriptor; closed when destroyed, so an early return never leaves
// a file open or locked.
class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(int fd) : m_fd(fd) {}
    FileHandle(FileHandle&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() { close(); }

    bool is_open() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    bool close();  // true when there was nothing to close or the close succeeded

    // Every byte or false; interrupted and partial writes are continued.
    bool write_all(const void* data, size_t n);
    // Reads up to n bytes, fewer only at the end of the file; -1 on a read error.
    int64_t read_up_to(void* data, size_t n);
    // The file's length in bytes, -1 when it cannot be asked.
    int64_t length() const;

private:
    int m_fd = -1;
};

// Opens an existing file for reading and takes an exclusive, non-blocking lock on it; a file
// another open holds that way (in this process or another) gives a closed handle.
FileHandle open_deny_share_read(std::string_view path);

// Opens a file for writing, creating it when missing, locks it as above and only then cuts
// it to length 0, so a refused open never wipes a file someone else holds.
FileHandle open_deny_share_write(std::string_view path);
