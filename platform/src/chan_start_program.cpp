// Starting a program: one of this system's, which joins the channel before the call
// returns, or another one from the program's folder.
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>
#include "ascii_case.h"
#include "chan_peer.h"
#include "layer_check.h"
#include "plat/process.h"
#include "qt_text.h"

namespace plat::detail {
namespace {

uint32_t g_start_timeout_ms = 10000;

// The executables of this system that join the channel when started.
std::vector<std::string>& system_programs() {
    static std::vector<std::string> names{"Tutix32"};
    return names;
}

std::string without_exe_suffix(std::string name) {
    constexpr std::string_view suffix = ".exe";
    if (name.size() > suffix.size() &&
        equal_ignoring_ascii_case(std::string_view(name).substr(name.size() - suffix.size()), suffix)) {
        name.resize(name.size() - suffix.size());
    }
    return name;
}

bool is_system_program(const std::string& bare_name) {
    const auto& names = system_programs();
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& n) { return equal_ignoring_ascii_case(n, bare_name); });
}

// The executable file `name` in `folder`: the exact name, else the first name in sorted
// order that equals it ignoring ASCII case. Empty when there is none.
std::string executable_in(const std::string& folder, const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path exact = fs::path(folder) / name;
    std::string found;
    if (fs::is_regular_file(exact, error)) {
        found = exact.string();
    } else {
        std::vector<std::string> matches;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
            if (equal_ignoring_ascii_case(entry.path().filename().string(), name) && entry.is_regular_file(error)) {
                matches.push_back(entry.path().string());
            }
        }
        if (!matches.empty()) found = *std::min_element(matches.begin(), matches.end());
    }
    return !found.empty() && ::access(found.c_str(), X_OK) == 0 ? found : std::string();
}

// Never through a shell: the tail is one argument whatever it holds.
bool start_detached(const std::string& path, const char* tail,
                    const std::vector<std::pair<std::string, std::string>>& channel_environment, pid_t* pid) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QString::fromLatin1(channel_path_variable));
    environment.remove(QString::fromLatin1(channel_token_variable));
    for (const auto& [name, value] : channel_environment) {
        environment.insert(QString::fromStdString(name), QString::fromStdString(value));
    }
    QProcess process;
    process.setProgram(QString::fromStdString(path));
    if (tail && *tail) process.setArguments(QStringList{to_qstring(tail)});
    process.setProcessEnvironment(environment);
    qint64 started = 0;
    if (!process.startDetached(&started) || started <= 0) return false;
    *pid = static_cast<pid_t>(started);
    return true;
}

bool start_system_program(const std::string& path, const char* tail) {
    PeerChannel& channel = PeerChannel::instance();
    ChannelServer* server = channel.server();
    // One peer at a time: a second one could never join.
    if (!server || channel.link()) return false;
    ChannelToken token{};
    const auto environment = server->child_environment(token);
    pid_t pid = 0;
    if (environment.empty() || !start_detached(path, tail, environment, &pid)) return false;
    server->expect_child(pid, token);
    if (server->wait_for_child(pid, g_start_timeout_ms)) return true;
    server->forget_child(pid);
    return false;
}

}  // namespace
}  // namespace plat::detail

namespace plat {

bool start_program(const char* name, const char* tail) {
    using namespace detail;
    check_layer_thread();
    if (!name || !*name) return false;
    const std::string file_name = name;
    // Programs are looked for in one folder only.
    if (file_name.find_first_of("/\\") != std::string::npos) return false;
    const std::string bare = without_exe_suffix(file_name);
    if (is_system_program(bare)) {
        const std::string path = executable_in(program_folder(), bare);
        return !path.empty() && start_system_program(path, tail);
    }
    const std::string path = executable_in(program_folder(), file_name);
    pid_t pid = 0;
    return !path.empty() && start_detached(path, tail, {}, &pid);
}

namespace testing {

void set_program_start_timeout(uint32_t milliseconds) { detail::g_start_timeout_ms = milliseconds; }

SystemProgram::SystemProgram(const char* name) : m_name(name ? name : "") {
    detail::system_programs().push_back(m_name);
}

SystemProgram::~SystemProgram() {
    auto& names = detail::system_programs();
    const auto it = std::find(names.begin(), names.end(), m_name);
    if (it != names.end()) names.erase(it);
}

}  // namespace testing
}  // namespace plat
