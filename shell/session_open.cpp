/*
 * Gets a scenario file from the user or the configured list and reports one that cannot be used. A
 * path from the dialog or from scenario_list_path can go through test_open before loading;
 * refuse_scenario is for a file whose contents the reader rejected.
 */
#include "shell/session_open.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/language.h"
#include "core/path_text.h"
#include "plat/file_dialog.h"
#include "plat/msgbox.h"
#include "plat/process.h"
#include "plat/winmsg.h"

void enter_program_folder() {
    // A failure is ignored and leaves the current folder as it was.
    std::error_code ignored;
    std::filesystem::current_path(plat::program_folder(), ignored);
}

bool browse_session_file(plat::Hwnd owner, std::string& path) {
    plat::FileDialogRequest request;
    request.owner = owner;
    request.title = "Open Session";
    request.filters = {{"Voska files (*.VKB)", "*.VKB;"}};
    request.flags = plat::OFN_FILEMUSTEXIST | plat::OFN_PATHMUSTEXIST;
    if (plat::get_open_file_name(request, &path)) return true;
    path.clear();
    return false;
}

bool test_open(plat::Hwnd owner, const std::string& path) {
    // On some platforms a stream opens on a folder too, hence the second test.
    if (std::ifstream(path).is_open() && !std::filesystem::is_directory(path)) return true;
    const std::string text = "Unable to open file: " + path;
    plat::message_box(owner, text.c_str(), translate_text("Open Session").c_str(), plat::MB_ICONQUESTION);
    return false;
}

void refuse_scenario(plat::Hwnd owner, const std::string& path, const std::string& cause) {
    // Leading line breaks are cut because the text adds its own two. A cause without other
    // characters is used whole, as substr would throw on npos.
    const size_t first = cause.find_first_not_of('\n');
    const std::string text =
        "Unable to load the scenario: " + path + "\n\n" + (first == std::string::npos ? cause : cause.substr(first));
    plat::message_box(owner, text.c_str(), translate_text("Open Session").c_str(), plat::MB_OK | plat::MB_ICONERROR);
}

std::string scenario_list_path(const std::string& program_folder, const std::string& entry) {
    return program_folder + "/" + file_name_of(entry);
}
