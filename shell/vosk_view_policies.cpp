// The main view's policies files: Save policies and Load policies with their dialogs, the
// file written through a temporary name, and a file read whole, refused unless every part
// fits the session, then applied and logged.
#include <string>

#include "core/bin_file.h"
#include "core/decision_log.h"
#include "core/file_io.h"
#include "core/format_text.h"
#include "core/language.h"
#include "core/path_text.h"
#include "marketing/marketing_view.h"
#include "plat/file_dialog.h"
#include "plat/msgbox.h"
#include "production/production_view.h"
#include "purchasing/purchasing_view.h"
#include "shell/atomic_file_set.h"
#include "shell/policies_file.h"
#include "shell/vosk_view.h"

namespace {

// Saves the policies of the three department models to a file and loads them back. Each command
// asks for a path with a dialog prepared by policies_dialog, then hands it to SavePolicies or
// LoadPolicies, which do the work and report a failure in a message box. Both need the marketing,
// purchasing and production models of a loaded scenario.
constexpr const char* kSaveCaption = "Save Policies";
constexpr const char* kLoadCaption = "Load Policies File";

plat::FileDialogRequest policies_dialog(plat::Hwnd owner, const char* title, const std::string& scenario_path) {
    plat::FileDialogRequest request;
    request.owner = owner;
    request.title = translate_text(title);
    request.filters = {{"Policies files (*.PLC)", "*.PLC;"}};
    // Built from the scenario's base name without its folder, so saving and loading in one session
    // suggest the same file.
    request.name = file_name_of(session_base_name(scenario_path)) + ".PLC";
    return request;
}

}  // namespace

void CVoskView::OnSavePolicies() {
    // The run exists only while a scenario is loaded; without it the command does nothing.
    if (!m_run) return;
    plat::FileDialogRequest request = policies_dialog(hwnd(), kSaveCaption, m_scenario_path);
    // A new name must be possible: the file need not exist, an existing one is confirmed.
    request.flags = plat::OFN_OVERWRITEPROMPT | plat::OFN_PATHMUSTEXIST;
    request.max_length = 100;
    std::string path;
    if (plat::get_save_file_name(request, &path)) SavePolicies(path);
}

void CVoskView::OnLoadPolicies() {
    if (!m_run) return;
    plat::FileDialogRequest request = policies_dialog(hwnd(), kLoadCaption, m_scenario_path);
    // Unlike saving, loading needs a file that already exists.
    request.flags = plat::OFN_PATHMUSTEXIST | plat::OFN_FILEMUSTEXIST;
    request.max_length = 255;
    std::string path;
    if (plat::get_open_file_name(request, &path)) LoadPolicies(path);
}

bool CVoskView::SavePolicies(const std::string& path) {
    // The models are dereferenced just below, so a missing one has to end the call here.
    if (!m_marketing || !m_marketing->model() || !m_purchasing->model() || !m_production->model()) return false;
    const std::string bytes =
        encode_policies({*m_marketing->model(), *m_purchasing->model(), *m_production->model()});
    AtomicFileSet files;
    // The lambda holds bytes by reference, so the encoded text must outlive the commit below.
    files.add(path, [&bytes](BinFile& file) { return file.Write(bytes.data(), bytes.size()); });
    if (files.commit()) return true;
    const std::string text = format_text("Unable to save policies file: '%s'", path.c_str());
    message_box_tr(hwnd(), text.c_str(), kSaveCaption, plat::MB_OK | plat::MB_ICONERROR);
    return false;
}

bool CVoskView::LoadPolicies(const std::string& path) {
    if (!m_marketing || !m_marketing->model() || !m_purchasing->model() || !m_production->model()) return false;
    // The same set of models goes to the steps and to apply_policies, so both work on the
    // session's own policies.
    const PolicyModels models{*m_marketing->model(), *m_purchasing->model(), *m_production->model()};
    std::string bytes;
    PoliciesSteps steps(models);
    // The order matters: a file that cannot be read never reaches apply_policies. Both failures
    // give the same message and return before the log entry.
    if (!read_binary_file(path, bytes) || !apply_policies(bytes, models, steps)) {
        const std::string text = format_text("Unable to load policies file: '%s'", path.c_str());
        message_box_tr(hwnd(), text.c_str(), kLoadCaption, plat::MB_OK | plat::MB_ICONERROR);
        return false;
    }
    // Only a successful load is logged, under the file's name without its folder.
    log_event("Mgr", "Loaded Policies", file_name_of(path), "---", "---", 1, 1);
    return true;
}
