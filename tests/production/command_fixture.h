/*
 * Runs the production commands with scripted input in place of a user. A test fills the picker
 * answers and the dialog hooks, sends a menu command or calls the model, then reads the recorded
 * captions, calls and message boxes and the model itself. SetUp connects the view to its
 * departments, creates the window, plugs in the dialog runs and builds the company before it
 * activates the view. A dialog that is not behind the recorded runs opens for real and is answered
 * by an action posted beforehand.
 */
#pragma once
// The production view over the small test company, with scripted pickers, recording stand-ins
// for the dialogs of other files and the decisions it logs.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <sstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "../production_model/model_fixture.h"
#include "../shell/inside_loop.h"
#include "core/decision_log.h"
#include "department_host_stand_in.h"
#include "plat/app.h"
#include "plat/dialog.h"
#include "plat/msgbox.h"
#include "production/production_view.h"
#include "recording_decision_log.h"

// A file of the program's data folder, whole.
inline std::string read_data_file(const std::string& name) {
    // Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
    // string, not an error.
    std::ifstream in(std::string(VOSK_DATA) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Pickers answer from a queue (-1 when empty) and remember their captions.
class ScriptedView : public CProductionView {
public:
    int16_t select_machine(const std::string& caption) override { return answer("machine " + caption); }
    int16_t select_common_part(const std::string& caption) override { return answer("common part " + caption); }
    int16_t select_product(const std::string& caption) override { return answer("product " + caption); }
    int16_t select_work_order(const std::string& caption) override { return answer("work order " + caption); }

    std::deque<int16_t> answers;
    std::vector<std::string> asked;

private:
    // The question is noted before the queue is looked at, so a picker that gets -1 still shows up
    // in asked. Answers are used up in order, one per question, whichever picker asks.
    int16_t answer(const std::string& question) {
        asked.push_back(question);
        if (answers.empty()) return -1;
        const int16_t a = answers.front();
        answers.pop_front();
        return a;
    }
};

// Each run is recorded by name; a scripted action may change what the dialog gives back.
class RecordingRuns : public ProductionDialogRuns {
public:
    // Returned by each recorded run until a test changes it, so one setting covers several dialogs
    // in a row.
    int code = plat::IDOK;
    std::vector<std::string> calls;
    std::function<void(ManualSchedulingRun&)> manual_scheduling;
    // Written to the caller's choice whatever code is returned, so a cancelled schedule end still
    // carries it.
    int32_t schedule_end_choice = 0;
    std::function<void(SimTime&, SimTime&)> extra_shift;
    std::function<void(AssembleToOrderRun&)> assemble;
    std::function<void()> during;  // runs inside any dialog

    // The call is stored first, so during can find it as the last entry of calls. The code is read
    // after during has run, which lets during change the result.
    int record(std::string call) {
        calls.push_back(std::move(call));
        if (during) during();
        return code;
    }
    int run_rough_cut_capacity(CProductionView&, int16_t days, int16_t unit) override {
        return record("rough cut " + std::to_string(days) + " unit " + std::to_string(unit));
    }
    int run_jobs_information(CProductionView&) override { return record("jobs information"); }
    int run_production_times(CProductionView&) override { return record("production times"); }
    int run_wo_lead_time_statistics(CProductionView&) override { return record("wo lead time statistics"); }
    int run_manual_scheduling(CProductionView&, ManualSchedulingRun& run) override {
        // The text is built before the hook edits the run, so it shows what the command passed in.
        // A hook that sets option 0 on a run opened with 1 still leaves "option 1" in the record.
        const std::string call = "manual scheduling " + std::to_string(run.machine) + " '" + run.caption + "' constraint " +
                                 std::to_string(run.constraint_machine) + " option " + std::to_string(run.option);
        if (manual_scheduling) manual_scheduling(run);
        return record(call);
    }
    int run_schedule_end(CProductionView&, int16_t machine, int32_t& choice) override {
        // Taken before choice is overwritten, so the text holds the value the dialog was opened
        // with.
        const std::string call = "schedule end " + std::to_string(machine) + " from " + std::to_string(choice);
        choice = schedule_end_choice;
        return record(call);
    }
    int run_waiting_wos(CProductionView&, int16_t machine) override { return record("waiting " + std::to_string(machine)); }
    int run_realistic_schedule(CProductionView&) override { return record("realistic schedule"); }
    int run_routing_diagram(CProductionView&, int16_t product) override {
        return record("routing diagram " + std::to_string(product));
    }
    int run_all_products_routing(CProductionView&) override { return record("all products routing"); }
    int run_wo_diagram(CProductionView&, int16_t wo) override { return record("wo diagram " + std::to_string(wo)); }
    int run_machine_materials(CProductionView&) override { return record("machine materials"); }
    int run_set_unit_manually(CProductionView&, int16_t machine) override {
        return record("set unit manually " + std::to_string(machine));
    }
    int run_buy_machine_unit(CProductionView&) override { return record("buy machine unit"); }
    int run_add_extra_shift(CProductionView&, SimTime& from, SimTime& to) override {
        // The dates are those from before the hook, and the numbers are not padded: 3 February 99
        // for both ends reads "extra shift 99-2-3 99-2-3".
        const std::string call = "extra shift " + std::to_string(from.year) + "-" + std::to_string(from.month) + "-" +
                                 std::to_string(from.day) + " " + std::to_string(to.year) + "-" + std::to_string(to.month) +
                                 "-" + std::to_string(to.day);
        if (extra_shift) extra_shift(from, to);
        return record(call);
    }
    int run_dbr_params(CProductionView&) override { return record("dbr params"); }
    int run_shipping_buffer_policy(CProductionView&) override { return record("shipping buffer policy"); }
    int run_raw_material_release_list(CProductionView&) override { return record("raw material release list"); }
    int run_assemble_to_order(CProductionView&, AssembleToOrderRun& run) override {
        // The three levels are texts in the run, so they are recorded exactly as the command
        // formatted them; stocking is a number.
        const std::string call = "assemble '" + run.caption + "' " + std::to_string(run.stocking) + " " + run.max_level +
                                 " " + run.order_level + " " + run.red_line;
        if (assemble) assemble(run);
        return record(call);
    }
    int run_product_priority(CProductionView&) override { return record("product priority"); }
    int run_make_or_buy_decision(CProductionView&, int16_t product) override {
        return record("make or buy " + std::to_string(product));
    }
    int run_unassigned_common_parts(CProductionView&) override { return record("unassigned common parts"); }
};

class CommandFixture : public ::testing::Test, public ModelFixture {
protected:
    void SetUp() override {
        // The shown boxes are kept outside the fixture object, so they are cleared at both ends to
        // keep one test's boxes out of the next.
        plat::testing::clear_shown_message_boxes();
        view.connect_model(clock, marketing, purchasing, finance);
        ASSERT_TRUE(view.CreateView(host, CProductionView::kKeyName, "Production View"));
        host.current = &view;
        view.set_dialog_runs(&runs);
        build_company_into(*view.model());
        view.Activate();
        plat::testing::process_pending();
    }
    void TearDown() override { plat::testing::clear_shown_message_boxes(); }

    ProductionModel& m() { return *view.model(); }
    static std::vector<std::string> boxes() {
        std::vector<std::string> out;
        for (const auto& b : plat::testing::shown_message_boxes()) out.push_back(b.caption + ": " + b.text);
        return out;
    }
    // Runs the action on the next dialog of class T once its modal loop serves messages.
    template <class T>
    void when_open(std::function<void(T&)> action) {
        // The action is queued here, not run, so call this before the command that opens the
        // dialog: a modal dialog holds that command until it closes, and the action has to close
        // it. A failed assertion leaves the posted action, not the test body.
        loop.post([action] {
            T* dialog = find_top_level<T>();
            ASSERT_NE(dialog, nullptr);
            action(*dialog);
        });
    }
    static void press(plat::Hwnd dialog, uint32_t id) {
        // Sent, not posted, so the handler has finished when this returns. The high word carries
        // the click code as it does for a real button; the control handle is left at 0.
        plat::send_message(dialog, plat::WM_COMMAND, plat::make_wparam(static_cast<uint16_t>(id), plat::BN_CLICKED), 0);
    }
    // The small company of the model fixture, in the view's own model.
    void build_company_into(ProductionModel& target);

    // Declared before the view and therefore destroyed after it.
    DepartmentHostStandIn host;
    ScriptedView view;
    RecordingRuns runs;
    RecordingDecisionLog decisions;
    InsideLoop loop;
};
