/*
 * Answers questions about files and folders and copies whole files, on top of the opens and path
 * resolution of the file layer. The existence tests simply try an open that denies sharing, and
 * the copy holds both its files that way until it ends.
 */
#include "core/file_helpers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "core/file_io.h"
#include "core/format_text.h"
#include "plat/msgbox.h"

namespace {

namespace msg {
constexpr const char* file_not_exist = "File %s not exist";
constexpr const char* file_not_exist_caption = "File not exist";
constexpr const char* dll_not_loaded = "Failed to load DLL '%s' (#27.02).";
constexpr const char* register_caption = "Register Vosk Component";
}  // namespace msg

constexpr size_t copy_chunk = 10000;

}  // namespace

bool file_can_open(std::string_view path) {
    return open_deny_share_read(path).is_open();
}

bool file_exists(std::string_view path, bool ask) {
    if (file_can_open(path)) {
        return true;
    }
    if (ask) {
        const std::string text = format_text(msg::file_not_exist, std::string(path).c_str());
        plat::message_box(0, text.c_str(), msg::file_not_exist_caption, plat::MB_OK);
    }
    return false;
}

int64_t file_length(std::string_view path) {
    // Opened without a lock, so the length is answered even while another open denies sharing.
    const FileHandle file(::open(resolve_read_path(path).c_str(), O_RDONLY | O_CLOEXEC));
    return file.is_open() ? file.length() : -1;
}

bool copy_file_binary(std::string_view source, std::string_view destination) {
    FileHandle in = open_deny_share_read(source);
    if (!in.is_open()) {
        return false;
    }
    // Opened second, so a missing source leaves the destination untouched. When both paths name
    // one file, the lock held by the source makes this open fail before anything is emptied.
    FileHandle out = open_deny_share_write(destination);
    if (!out.is_open()) {
        return false;
    }
    std::string chunk(copy_chunk, '\0');
    for (;;) {
        // A chunk comes short only at the end of the file: 25,000 bytes arrive as 10,000, 10,000
        // and 5,000, and then 0 ends the loop.
        const int64_t n = in.read_up_to(chunk.data(), chunk.size());
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            break;
        }
        if (!out.write_all(chunk.data(), static_cast<size_t>(n))) {
            return false;
        }
    }
    // Some file systems report a failed write only at close, so its answer decides.
    return out.close();
}

int copy_file(std::string_view source, std::string_view destination) {
    return copy_file_binary(source, destination) ? 1 : 0;
}

bool folder_exists(std::string_view path) {
    const std::string resolved = resolve_read_path(path);
    struct stat st {};
    // Execute permission on a folder is the right to enter it.
    return ::stat(resolved.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           ::access(resolved.c_str(), X_OK) == 0;
}

bool register_component(std::string_view library_path, bool report) {
    if (report) {
        const std::string text = format_text(msg::dll_not_loaded, std::string(library_path).c_str());
        plat::message_box(0, text.c_str(), msg::register_caption,
                          plat::MB_OK | plat::MB_ICONWARNING | plat::MB_TASKMODAL | plat::MB_TOPMOST);
    }
    return false;
}
