/*
 * Gives the fuzz targets a process that can take one input after another. bring_platform_up must
 * come first, because it creates the temporary folder that write_input and input_folder use. A
 * target then writes its input there and runs its reader inside run_trapping_stops, which turns a
 * program exit into a normal return.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "plat/app.h"
#include "plat/geometry.h"
#include "plat/msgbox.h"
#include "plat/process.h"
#include "plat/profile.h"

namespace fuzz {

namespace {

// Empty until the platform is up, so it also serves as the flag for that.
std::filesystem::path g_folder;

}  // namespace

void bring_platform_up() {
    if (!g_folder.empty()) return;
    // The last argument 0 keeps a value already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "VoskFuzz";
    static char* argv[] = {name, nullptr};
    plat::init_platform(argc, argv, "VoskFuzz");
    plat::testing::set_message_boxes_scripted(true);
    std::string pattern = (std::filesystem::temp_directory_path() / "vosk_fuzz_XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the string's own buffer.
    if (!mkdtemp(pattern.data())) std::abort();
    g_folder = pattern;
    plat::testing::set_profile_folder(g_folder.c_str());
    plat::testing::set_desktop_size(1024, 768);
}

std::string write_input(std::string_view name, const uint8_t* data, size_t size) {
    const std::filesystem::path path = g_folder / std::string(name);
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // reader opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                   static_cast<std::streamsize>(size));
    return path.string();
}

std::string input_folder() { return g_folder.string(); }

void write_seeds_once(int argc, char** argv, const std::vector<std::string>& seeds) {
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-') continue;
        const std::filesystem::path corpus(argv[i]);
        std::error_code error;
        std::filesystem::create_directories(corpus, error);
        // A folder with files in it, or one that cannot be read, is left alone.
        if (!std::filesystem::is_empty(corpus, error) || error) return;
        for (size_t n = 0; n < seeds.size(); ++n)
            std::ofstream(corpus / ("seed" + std::to_string(n)), std::ios::binary) << seeds[n];
        return;
    }
}

void run_trapping_stops(const std::function<void()>& reader) {
    plat::testing::ExitTrap trap;
    // Only ProcessExit is caught; any other exception passes on to the fuzzer.
    try {
        reader();
    } catch (const plat::testing::ProcessExit&) {
        // The program would have ended here, after its box: a sound refusal.
    }
    plat::testing::clear_shown_message_boxes();
}

}  // namespace fuzz
