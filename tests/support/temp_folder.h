/*
 * Creates a uniquely named directory under the system's temporary folder and deletes it with its
 * contents on destruction, while helpers write and read whole files by names relative to it.
 */
#pragma once
// A fresh folder per test, removed afterwards, with small helpers to lay files into it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vosk_test_XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so the pattern must be writable; it returns null
        // on failure, which leaves m_path empty.
        char* made = mkdtemp(pattern.data());
        m_path = made ? made : "";
    }
    ~TempFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
    }
    // A copy would remove the same folder a second time, while the other still used it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(std::string_view relative) const { return m_path + "/" + std::string(relative); }

    // Writes the bytes exactly (folders created as needed) and answers the full path.
    std::string put(std::string_view relative, std::string_view bytes) const {
        std::filesystem::path full = file(relative);
        std::filesystem::create_directories(full.parent_path());
        std::ofstream out(full, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return full.string();
    }

    std::string read(std::string_view relative) const { return read_path(file(relative)); }

    // A file that can't be opened reads as "", just like an empty one.
    static std::string read_path(const std::string& full) {
        std::ifstream in(full, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string m_path;
};
