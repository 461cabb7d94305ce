#pragma once
// One processing step of a product's routing, run on one machine. For every work order and
// routing position it keeps what waits to be made here, the inputs delivered here and the
// outputs made here, and through four unit slots it knows which unit of its machine works
// for which waiting record. It settles how much a unit loads and what the end of a setup or
// of a load leaves behind.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/named_list.h"
#include "core/state_version.h"

class BinFile;
class FloorSeam;
class RMachine;
class RUnit;
struct RProduct;
struct RWork_Order;

// Kinds of item a job takes or makes.
enum : int16_t {
    ITEM_RAW_MATERIAL = 0,
    ITEM_JOB_OUTPUT = 1,
    ITEM_PRODUCT = 2,
};

// What the output of a job feeds, once the department has linked its objects.
enum : int16_t {
    SUCCESSOR_NONE = 0,
    SUCCESSOR_JOB = 1,
    SUCCESSOR_PRODUCT = 2,
};

// A place in the routing diagram: tells apart the occurrences of one job in a work order.
struct RoutePos {
    int16_t x = 0;
    int16_t y = 0;
    friend bool operator==(const RoutePos&, const RoutePos&) = default;
};

// One input of the job.
struct RInp {
    int16_t kind = ITEM_RAW_MATERIAL;
    uint8_t index = 0;           // raw-material code, job or product index by kind
    uint16_t quantity_per_unit = 1;
    int16_t mrp_lead = 0;        // minutes
    int16_t control_mark = -1;   // control job reached through this input, -1 none
};

// Where an input's source stands in the routing diagram.
struct RInp_Pos {
    uint8_t input = 0;   // index of its RInp
    uint8_t column = 0;  // a character code
    uint8_t row = 0;
};

// Work waiting for this job: one per work order and routing position.
struct RWaiting_WO {
    RWork_Order* work_order = nullptr;
    uint16_t remaining = 0;  // still to make here
    uint16_t produced = 0;
    uint16_t loaded = 0;     // on units now, in setup or production
    RoutePos pos{};
};

// Input store record: a quantity of one input item, keyed by work order, item and position.
// No work order and position (0, 0) is free stock.
struct RStore_Rec {
    RWork_Order* work_order = nullptr;
    int16_t kind = ITEM_RAW_MATERIAL;
    uint8_t index = 0;
    int16_t quantity = 0;
    RoutePos pos{};
};

// Finished-output record, keyed by work order and position.
struct ROutput_Rec {
    RWork_Order* work_order = nullptr;
    uint16_t quantity = 0;
    RoutePos pos{};
};

class RJob {
public:
    static constexpr int16_t unit_slots = 4;

    explicit RJob(FloorSeam& seam);
    RJob(const RJob&) = delete;
    RJob& operator=(const RJob&) = delete;

    // Builds the job of that index from its topic of the "RJobs" section: the row, the input
    // count, one record per input, the output. Its machine, product and successor are linked
    // by the department afterwards.
    void load_row(std::string_view section_body, uint8_t job_index);
    // Index and name "J<index + 1>".
    void set_index(uint8_t job_index);
    // Minutes per unit: a batch job spreads its minutes per load over the machine's batch size.
    void compute_minutes_per_unit();

    // How much a unit takes now for the record: up to the batch capacity (one unit for a
    // job that is not a batch job), within the remaining quantity and the room in front of
    // the next machine, and only when the store holds the inputs for all of it. Books the
    // load and consumes those inputs.
    int32_t load_quantity(RWaiting_WO& record);
    // The end of a unit's setup: loads the quantity and starts production, or sends the unit
    // idle. Returns the quantity loaded.
    int32_t finish_setup(RUnit& unit);
    // The end of a unit's production countdown for the quantity it held.
    void finish_production(RUnit& unit, int32_t quantity);

    bool inputs_available(const RWork_Order* wo, RoutePos pos, int32_t quantity) const;
    void consume_inputs(int32_t n, RWork_Order* wo, RoutePos pos);
    int16_t stored_quantity(const RWork_Order* wo, int16_t kind, uint8_t index, RoutePos pos) const;
    // Adds a signed quantity to a store record (made when positive and missing, gone at 0)
    // and to the stored inputs of the job's machine.
    void add_to_store(RWork_Order* wo, int16_t kind, uint8_t index, int32_t quantity, RoutePos pos);
    // The same for the finished outputs and the machine's finished-outputs total.
    void add_material_to_output(RWork_Order* wo, RoutePos pos, int32_t quantity);
    uint16_t output_quantity(const RWork_Order* wo, RoutePos pos) const;
    // Position of the last output record of the work order; unchanged when it has none.
    void find_output_position(const RWork_Order* wo, RoutePos& pos) const;
    // Active units whose slot holds a waiting record of this work order and position.
    int32_t units_on_wo(const RWork_Order* wo, RoutePos pos) const;
    // Complete kits of inputs in the store for the key; 0 for a job without inputs.
    int32_t count_available_kits(const RWork_Order* wo, RoutePos pos) const;
    // Units that may still enter the stores in front of the next machine.
    int32_t wip_room() const;
    // One line per input: its name, ": ", the kits of it in the store for the key.
    void describe_store(const RWork_Order* wo, RoutePos pos, std::string& text) const;
    // Takes a work order off the job: its units unloaded, its waiting records and entries
    // gone, its stores and outputs made free stock.
    void remove_work_order(RWork_Order* wo);

    // Lists a waiting record (and the machine's entry is the caller's), noting the job on its
    // work order.
    void add_waiting(RWaiting_WO* record);
    // Any waiting, store or output record of the work order.
    bool holds_records_of(const RWork_Order* wo) const;

    RWaiting_WO* find_waiting(const RWork_Order* wo, RoutePos pos) const;
    // Frees a unit slot: no record, flag 0, one busy unit less.
    void free_slot(uint8_t slot);

    // Written as files of that version hold it (the current one unless a test asks for older).
    bool save_state(BinFile& file, std::string_view version = kCurrentStateVersion) const;
    // Reads the job's record of a file of that version. False refuses the file: it is short,
    // names another job, or holds an index or count that does not fit; the job is then
    // unchanged. The work orders must have been read before.
    bool load_state(BinFile& file, std::string_view version);

    FloorSeam& seam() const { return *m_seam; }
    // Counts the changes of the store and output records: while it stands, every quantity
    // the job holds stands too.
    uint32_t stock_version() const { return m_stock_version; }

    // Fields, in declared order.
    std::string name;                     // a 5-byte field
    RProduct* product = nullptr;
    int16_t product_index = 0;
    int16_t batch = 0;                    // 1: a load takes up to the batch capacity
    int16_t column = 0;                   // routing column, a character code
    uint8_t row = 0;                      // routing row
    uint8_t index = 0;                    // index in "Jobs"
    int16_t spare = 0;
    int16_t machine_index = 0;
    RMachine* machine = nullptr;
    uint16_t minutes_per_load = 0;
    float minutes_per_unit = 0.0f;
    int16_t assembly_mark = 0;
    int16_t on_constraint = 0;
    int16_t reserved = 0;
    int16_t chain_number = 0;
    int16_t feeds_constraint = 0;
    uint8_t busy_units = 0;
    int16_t slot_flags[unit_slots] = {};
    NamedListOf<RStore_Rec> store{5, 3, 1, "RJob.dlg_convert_to_wo()"};
    NamedListOf<ROutput_Rec> outputs{4, 2, 1, "RJob.Finished_Outputs"};
    NamedListOf<RWaiting_WO> waiting{5, 3, 1, "RJob.Waiting_WOs"};
    RWaiting_WO* slot_records[unit_slots] = {};
    NamedListOf<RInp> inputs{3, 2, 1, "RJob.Inputs"};
    int16_t output_kind = ITEM_JOB_OUTPUT;
    uint8_t output_index = 0;
    NamedListOf<RInp_Pos> input_positions{1, 1, 1, "RJob.Inp_Pos"};
    int16_t successor_kind = SUCCESSOR_NONE;
    uint8_t successor_index = 0;

private:
    RStore_Rec* find_store(const RWork_Order* wo, int16_t kind, uint8_t index, RoutePos pos) const;
    ROutput_Rec* find_output(const RWork_Order* wo, RoutePos pos) const;
    bool work_order_ends_here(const RWork_Order& wo) const;
    void release_finished_to_free_stock(RWork_Order* wo);
    void free_records_of(const RWork_Order* wo);
    // Notes the job on the work order (none: free stock) as one that holds records of it.
    void note_records_of(RWork_Order* wo) const;
    // A store or output record changed: a new stock version.
    void note_stock_change();

    FloorSeam* m_seam;
    uint32_t m_stock_version;
};

// Takes a retired work order off the jobs that hold records of it, in job order; the jobs that
// never took any are not asked.
void remove_work_order_from_jobs(NamedListOf<RJob>& jobs, RWork_Order* wo);
