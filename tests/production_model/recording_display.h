/*
 * Stands in for the production model's display and turns requests for messages, text boxes,
 * dialogs and graphs into lines of one log, in call order, for tests to compare. The two graph
 * calls also keep their figures, and a later call of the same kind replaces them. Redraws of boxes
 * and unit rows leave no trace, and the display reports itself as inactive.
 */
#pragma once
// A display of the production model that records what the planning asks it to show.
#include <string>
#include <vector>

#include "production/production_model.h"

class RecordingDisplay : public ProductionDisplay {
public:
    bool is_active() const override { return false; }
    void redraw_unit_rows(RMachine&) override {}
    void redraw_machine_box(RMachine&) override {}
    void show_message(const std::string& text, const std::string& caption, bool translate) override {
        // Caption comes before text, so "Full" under the caption "Stock" is logged as "message
        // Stock: Full".
        log.push_back("message " + caption + ": " + text + (translate ? " (translated)" : ""));
    }
    void draw_text_box(const std::string& text, int32_t x, int32_t y) override {
        log.push_back("text " + text + " at " + std::to_string(x) + "," + std::to_string(y));
    }
    void run_schedules_options(int16_t machine) override { log.push_back("schedules options " + std::to_string(machine)); }
    void not_implemented(const std::string& key) override { log.push_back("not implemented " + key); }
    void show_mrp_load_profile(const std::string& name, const std::vector<float>& xs,
                               const std::vector<float>& ys) override {
        log.push_back("load profile " + name);
        x = xs;
        y = ys;
    }
    void show_machine_times_graph(const std::vector<MachineTimes>& machines) override {
        log.push_back("machine times graph");
        times = machines;
    }

    std::vector<std::string> log;
    std::vector<float> x, y;
    std::vector<MachineTimes> times;
};
