#pragma once
// A company for drum-buffer-rope: product A1 runs J1 (M0, raw BA), then two jobs in series on
// the constraint MC (J2, J3), then J4 (M3) which also takes raw BB beside the constraint's
// route. A2 is made by J5 on M0 from BA and never meets the constraint.
#include "model_fixture.h"
#include "production/planning/planning_hooks.h"
#include "production/transport.h"
#include "recording_display.h"

struct DbrFixture : ModelFixture {
    DbrFixture() {
        purchasing.materials["BA"] = {1000, 3, 2.5f};
        purchasing.materials["BB"] = {1000, 7, 6.0f};
        model.raw_materials = {"BA", "BB"};
        RMachine& m0 = add_machine("M0", 0);
        RMachine& mc = add_machine("MC", 1);
        RMachine& m3 = add_machine("M3", 3);
        a1 = &add_product("A1", 3, PRODUCT_END);
        a2 = &add_product("A2", 4, PRODUCT_END);
        add_job(&m0, 10, {RInp{ITEM_RAW_MATERIAL, 0, 1}}, a1, 'b', 2);
        add_job(&mc, 10, {RInp{ITEM_JOB_OUTPUT, 0, 1}}, a1, 'c', 2);
        add_job(&mc, 10, {RInp{ITEM_JOB_OUTPUT, 1, 1}}, a1, 'd', 2);
        add_job(&m3, 5, {RInp{ITEM_JOB_OUTPUT, 2, 1}, RInp{ITEM_RAW_MATERIAL, 1, 1}}, a1, 'e', 2);
        add_job(&m0, 10, {RInp{ITEM_RAW_MATERIAL, 0, 1}}, a2, 'b', 4);
        for (int16_t j = 0; j < 4; ++j) model.job_list.Get(j)->product_index = 0;
        model.job_list.Get(4)->product_index = 1;
        model.constraint_machine = 1;
        model.constraint_buffer = 4;
        model.assembly_buffer = 2;
        model.contract_factor = 1.5f;
        clock.minute = 1000;
        model.set_display(&display);
    }
    ~DbrFixture() { model.set_hooks(nullptr); }

    RJob& job(int16_t i) { return *model.job_list.Get(i); }
    RMachine& machine(int16_t i) { return *model.machine_list.Get(i); }
    // A work order of the product (0 A1, 1 A2) due days working days of 480 minutes on.
    RWork_Order& order(int16_t product, int16_t quantity, int16_t days, int16_t type = ORDER_DEMAND) {
        model.add_order(0, product, quantity, type, WO_CLASS_PRODUCT, days);
        model.create_work_orders(1);
        return *model.work_order_list.Get(static_cast<int16_t>(model.work_order_list.count() - 1));
    }
    // The raw-material transport of the work order carrying material code index m.
    RTransport_Job* raw(const RWork_Order& wo, uint8_t m) {
        for (int16_t i = 0; i < model.transport().jobs.count(); ++i) {
            RTransport_Job* t = model.transport().jobs.Get(i);
            if (t->destination_wo == &wo && t->item_kind == ITEM_RAW_MATERIAL && t->item_index == m) return t;
        }
        return nullptr;
    }
    RWaiting_WO_Data* entry(int16_t job_index, const RWork_Order& wo) {
        RJob& j = job(job_index);
        return j.machine->find_waiting_entry(&j, &wo);
    }
    void install_planning() { model.set_hooks(&planning); }

    RProduct* a1 = nullptr;
    RProduct* a2 = nullptr;
    RecordingDisplay display;
    PlanningHooks planning{model};
};
