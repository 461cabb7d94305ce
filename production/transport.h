#pragma once
// Everything that moves on the shop floor moves by transport: raw materials from Purchasing,
// a job's outputs to the next job's store, a finished product to Marketing or to free stock.
// The queue is kept in due order of the destination work orders; a fixed pool of units takes
// jobs every working minute and every trip lasts one minute.
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "core/named_list.h"
#include "core/state_version.h"

class ByteReader;
class ByteWriter;
class ProductionModel;
class RJob;
struct RWork_Order;

// Where a transport takes from and brings to.
enum : int16_t {
    SOURCE_RAW_MATERIAL = 0,
    SOURCE_JOB = 1,
    SOURCE_PRODUCT = 2,
    DEST_JOB_STORE = 1,
    DEST_PRODUCT = 2,
};

// Release minutes besides a minute of the counter.
enum : int32_t {
    RELEASE_NOW = -1,
    RELEASE_HELD = -2,
};

struct RTransport_Job {
    int16_t source_kind = SOURCE_JOB;
    int16_t destination_kind = DEST_JOB_STORE;
    int16_t item_kind = 0;
    uint8_t source_index = 0;
    uint8_t destination_index = 0;
    uint8_t item_index = 0;
    uint16_t quantity = 0;
    RWork_Order* source_wo = nullptr;
    RWork_Order* destination_wo = nullptr;
    int16_t store_flag = 0;
    int16_t issued_today = 0;
    int32_t release = RELEASE_NOW;
    int16_t source_x = 0, source_y = 0;
    int16_t destination_x = 0, destination_y = 0;
    // The last take from a job's records that found less than the acceptance there: the job,
    // its stock version and the acceptance then. While all three stand, a take finds the same.
    const RJob* short_at = nullptr;
    uint32_t short_version = 0;
    int16_t short_acceptance = 0;
};

struct RTransport_Unit {
    int16_t state = 0;  // 0 free, 2 carrying
    int16_t reserved[2] = {};
    uint8_t number = 0;
    uint8_t reserved_byte = 0;
    int16_t minutes_left = 0;
    int16_t reserved_word = 0;
    RTransport_Job* job = nullptr;
    int16_t quantity = 0;
};

enum : int16_t {
    TRANSPORT_FREE = 0,
    TRANSPORT_CARRYING = 2,
};

class RTransport_Manager {
public:
    RTransport_Manager(ProductionModel& model, int16_t units);
    RTransport_Manager(const RTransport_Manager&) = delete;
    RTransport_Manager& operator=(const RTransport_Manager&) = delete;

    // Queues a job (the manager owns it) after every job due at the same time or earlier.
    void add_job(RTransport_Job* job);
    void on_minute();
    void on_new_day();
    void release_all_now();
    void set_release(const RWork_Order* wo, int32_t minute);
    // Drops every job whose source or destination work order is that one.
    void remove_jobs_of(const RWork_Order* wo);
    bool materials_ready(const RWork_Order* wo) const;
    // A delivered job leaves the queue; completes its work order when that was its product.
    void remove_job(RTransport_Job* job);

    bool take_job(RTransport_Unit& unit, RTransport_Job& job, int16_t minutes);
    int16_t available_quantity(RTransport_Unit& unit, RTransport_Job& job);
    void step_minute(RTransport_Unit& unit);
    void deliver(RTransport_Unit& unit);

    NamedListOf<RTransport_Job> jobs{5, 5, 1, "RTransport_Manager.Trans_Jobs"};
    NamedListOf<RTransport_Unit> units{5, 5, 1, "RTransport_Manager.Trans_Units"};
    int16_t acceptance = 1;

private:
    void sort_queue_once();
    // The job whose records a take of the transport draws on (its source job, or the last
    // job of its source product); none for raw materials.
    RJob* drawn_from(const RTransport_Job& job);
    // A take from `source` found too little: remembered until its records change.
    void note_short(RTransport_Job& job, const RJob& source) const;
    // Marketing's work-in-process figures the minute's deliveries changed, drawn once each
    // when the minute's trips are done.
    void draw_changed_wip();
    ProductionModel& m_model;
    bool m_sorted = false;
    std::vector<std::pair<int16_t, int16_t>> m_wip_changed;  // (family, product)
};

// The manager's saved record: its jobs (work orders as indexes), then its units.
void write_transport(ByteWriter& out, const RTransport_Manager& manager, const NamedListOf<RWork_Order>& work_orders,
                     std::string_view version = kCurrentStateVersion);
// Replaces the manager's jobs and units; false, changing nothing, when the bytes end first or
// name a work order or job that does not exist.
bool read_transport(ByteReader& in, RTransport_Manager& manager, NamedListOf<RWork_Order>& work_orders,
                    std::string_view version);
