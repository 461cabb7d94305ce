// The main view's saved sessions: Save, which writes the scenario copy and the five state
// files as one set, and the resume at session start, which reads them back over the freshly
// loaded scenario or, when any of them is damaged, starts the scenario from its beginning.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/bin_file.h"
#include "core/fatal.h"
#include "core/file_helpers.h"
#include "core/file_io.h"
#include "core/format_text.h"
#include "core/language.h"
#include "core/path_text.h"
#include "core/state_codec.h"
#include "finance/finance_view.h"
#include "marketing/marketing_view.h"
#include "plat/file_dialog.h"
#include "plat/msgbox.h"
#include "plat/profile.h"
#include "plat/random.h"
#include "production/production_view.h"
#include "purchasing/purchasing_view.h"
#include "shell/atomic_file_set.h"
#include "shell/session_header.h"
#include "shell/status_pane_set.h"
#include "shell/vosk_view.h"

namespace {

constexpr const char* kSaveCaption = "Save Session";
constexpr const char* kOpenCaption = "Open Session";

// The shell's file first, then the departments' in the order they are written and read.
constexpr const char* kHeaderExtension = ".MGR";
struct DepartmentFile {
    const char* extension;
    CDepartmentView* department;
};

// Whether both paths name one existing file, however they are spelt.
bool same_file(const std::string& first, const std::string& second) {
    std::error_code error;
    const bool same = std::filesystem::equivalent(resolve_read_path(first), resolve_read_path(second), error);
    return !error && same;
}

}  // namespace

void CVoskView::OnSave() {
    if (!m_run || !m_panes) return;
    if (m_run->RunState() == RUN_HOLD) {
        message_box_tr(0, "Can not save in HOLD State", nullptr, plat::MB_OK);
        return;
    }
    plat::FileDialogRequest request;
    request.owner = hwnd();
    request.title = kSaveCaption;
    request.filters = {{"Voska files (*.VKB)", "*.VKB"}};
    request.flags = plat::OFN_PATHMUSTEXIST | plat::OFN_OVERWRITEPROMPT;
    // The dialog completes the name before it asks about replacing a file of that name.
    request.default_extension = "vkb";
    std::string path;
    // A save the system refuses brings the dialog back where it failed, so that the trainee can
    // choose another place at once.
    for (;;) {
        if (!plat::get_save_file_name(request, &path)) return;
        // A dot in a folder's name does not make the file's name dotted.
        if (file_name_of(path).find('.') == std::string::npos) path += ".vkb";
        if (m_config.protect_existing_files && file_exists(path, false)) {
            const std::string text = format_text(
                "Can not overwrite the existing scenario: '%s'.\nPlease choose another name to save your session.",
                path.c_str());
            message_box_tr(hwnd(), text.c_str(), kSaveCaption, plat::MB_OK | plat::MB_ICONERROR);
            return;
        }
        if (SaveSession(path, true)) return;
        request.name = file_name_of(path);
        if (request.name != path) request.folder = folder_of(path);
    }
}

bool CVoskView::SaveSession(const std::string& path, bool show_message) {
    if (!m_run || !m_panes) return false;
    // A held day cannot be saved: the rest of its steps and the decision would be lost.
    if (m_run->RunState() == RUN_HOLD) {
        message_box_tr(0, "Can not save in HOLD State", nullptr, plat::MB_OK);
        return false;
    }
    AtomicFileSet files;
    // Copying a file onto itself would empty it.
    if (!same_file(path, m_scenario_path)) files.add_copy(path, m_scenario_path);
    const std::string base = session_base_name(path);
    const SessionHeader header = make_session_header(m_run->MinuteCounter(), m_panes->timer.Timer(),
                                                     m_clock->Record(), m_panes->reputation.History());
    files.add(base + kHeaderExtension,
              [&header](BinFile& file) { return write_state(file, session_header_layout(), header); });
    const DepartmentFile departments[] = {
        {".PRC", m_purchasing.get()}, {".MRK", m_marketing.get()}, {".PRD", m_production.get()}, {".FNC", m_finance.get()}};
    for (const DepartmentFile& each : departments) {
        CDepartmentView* department = each.department;
        files.add(base + each.extension, [department](BinFile& file) {
            department->save_state(file, kCurrentStateVersion);
            return true;
        });
    }
    if (!files.commit()) {
        std::string text = format_text("Unable to save the session as: '%s'", path.c_str());
        // The system's cause tells the trainee what to do: another folder, or room on the disk.
        if (const std::string cause = files.failure_cause(); !cause.empty()) text += "\n" + cause + ".";
        message_box_tr(hwnd(), text.c_str(), kSaveCaption, plat::MB_OK | plat::MB_ICONERROR);
        return false;
    }
    if (show_message && !IsLearningRun()) {
        const std::string text = format_text("Session was saved successfully as: '%s'", path.c_str());
        message_box_tr(hwnd(), text.c_str(), kSaveCaption, plat::MB_OK | plat::MB_ICONINFORMATION);
    }
    return true;
}

bool CVoskView::ResumeSession() {
    const std::string base = session_base_name(m_scenario_path);
    for (const char* extension : {".MGR", ".MRK", ".PRD", ".PRC", ".FNC"})
        if (!file_exists(base + extension, false)) return false;
    if (plat::get_profile_int("General", "AskResumeSession", 0) != 0 &&
        message_box_tr(hwnd(), "Resume last session?", kOpenCaption, plat::MB_YESNO | plat::MB_ICONQUESTION) !=
            plat::IDYES)
        return false;
    bool applied = false;
    std::string cause;
    const std::string damaged = LoadSession(m_scenario_path, &applied, &cause);
    if (damaged.empty()) return true;
    if (cause.empty()) cause = "a value out of range";
    const std::string text = format_text(
        "The saved session '%s' cannot be resumed: %s is damaged (%s). The scenario starts from its beginning.",
        m_scenario_path.c_str(), damaged.c_str(), cause.c_str());
    message_box_tr(hwnd(), text.c_str(), kOpenCaption, plat::MB_OK | plat::MB_ICONERROR);
    m_loaded_version.clear();
    if (!applied) return false;
    // Part of the saved state is in place already: the scenario is read afresh, with the
    // session's seed as it was given.
    ReleaseScenarioState();
    LoadScenarioState(m_scenario_path);
    plat::srand(m_seed.seed);
    return false;
}

std::string CVoskView::LoadSession(const std::string& path, bool* applied, std::string* cause) {
    if (applied) *applied = false;
    std::string ignored;
    std::string& why = cause ? *cause : ignored;
    // The file's name, and why: the reader's reason when it gave one.
    const auto refused = [&why](BinFile& file, const std::string& name, const char* otherwise = "it cannot be read") {
        why = file.FailureCause();
        if (why.empty()) why = otherwise;
        file.Close();
        return file_name_of(name);
    };
    const std::string base = session_base_name(path);
    const std::string header_name = base + kHeaderExtension;
    SessionHeader header;
    {
        BinFile file;
        std::string bytes(kSessionHeaderSize, '\0');
        // A longer file is damaged as surely as a shorter one.
        if (!file.OpenRead(header_name)) return refused(file, header_name, "it cannot be opened");
        if (file.Length() != static_cast<int64_t>(kSessionHeaderSize)) {
            file.Fail(format_text("it is not %d bytes long", static_cast<int>(kSessionHeaderSize)));
            return refused(file, header_name);
        }
        if (!file.Read(bytes.data(), bytes.size())) return refused(file, header_name);
        if (!file.Close()) return refused(file, header_name);
        switch (decode_session_header(bytes, header)) {
        case HeaderCheck::kRead: break;
        case HeaderCheck::kDamaged: return file_name_of(header_name);
        case HeaderCheck::kOldVersion: {
            const std::string text = format_text("\nOld version of %s state files - program aborted", path.c_str());
            fatal_error(text.c_str());
        }
        }
    }
    if (const std::string fault = header_fault_for_calendar(header, *m_clock); !fault.empty()) {
        why = fault;
        return file_name_of(header_name);
    }
    m_loaded_version = effective_state_version(std::string_view(header.version));
    const DepartmentFile departments[] = {
        {".PRC", m_purchasing.get()}, {".MRK", m_marketing.get()}, {".PRD", m_production.get()}, {".FNC", m_finance.get()}};
    // Every file is checked before any is taken, so a damaged later file leaves the session
    // as the scenario made it.
    for (const DepartmentFile& each : departments) {
        const std::string name = base + each.extension;
        BinFile file;
        if (!file.OpenRead(name)) return refused(file, name, "it cannot be opened");
        each.department->check_state(file, m_loaded_version);
        if (file.Failed()) return refused(file, name);
        if (!file.Close()) return refused(file, name);
    }

    if (applied) *applied = true;
    m_run->SetMinuteCounter(header.minute_counter);
    restore_timer(header, m_panes->timer.Timer());
    m_clock->SetRecord(header.clock);
    m_panes->reputation.History() = header.reputation;
    for (const DepartmentFile& each : departments) {
        const std::string name = base + each.extension;
        BinFile file;
        // A file gone since the check counts as damaged.
        if (!file.OpenRead(name)) return refused(file, name, "it cannot be opened");
        each.department->load_state(file, m_loaded_version);
        if (file.Failed()) return refused(file, name);
        if (!file.Close()) return refused(file, name);
    }
    return {};
}
