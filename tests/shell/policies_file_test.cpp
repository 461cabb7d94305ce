// Policies files over the demo's session: the bytes of Marketing's part, the order in which a
// file is applied, a save and load that change nothing, the refusals that change nothing at
// all, and the Save policies and Load policies commands with their log record.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/byte_codec.h"
#include "core/calendar.h"
#include "core/run_log.h"
#include "marketing/marketing_policies.h"
#include "plat/file_dialog.h"
#include "production/production_policies.h"
#include "shell/command_ids.h"
#include "shell/policies_file.h"
#include "shell_fixture.h"
#include "temp_folder.h"
#include "wired_session.h"

namespace {

using Log = std::vector<std::string>;

// Checks how a policies file is written, applied and refused, and how the save and load commands
// use it, on a copy of the demo. The tests encode the three departments' models to bytes, change
// bytes at known offsets, apply them through this recording class and encode again to see what
// changed. It notes each step in a log owned by the test; the two demand adjustments also go on to
// the base class, while the four post-load steps are only noted, so their work is not done here.
// An empty log therefore means that applying stopped before its first step.
class RecordingSteps : public PoliciesSteps {
public:
    // The log is held by reference, so it must outlive the steps.
    RecordingSteps(PolicyModels models, Log& log) : PoliciesSteps(models), m_log(log) {}
    void apply_qlt_change(int16_t f, int16_t p, int16_t old_qlt, int16_t new_qlt) override {
        // Noted before the base class acts, with the values exactly as they were passed in.
        m_log.push_back("qlt " + numbers({f, p, old_qlt, new_qlt}));
        PoliciesSteps::apply_qlt_change(f, p, old_qlt, new_qlt);
    }
    void apply_price_change(int16_t f, int16_t p, int16_t old_price, int16_t new_price) override {
        m_log.push_back("price " + numbers({f, p, old_price, new_price}));
        PoliciesSteps::apply_price_change(f, p, old_price, new_price);
    }
    void create_supply_days_table() override { m_log.push_back("supply days"); }
    void reapply_release_policy() override { m_log.push_back("release policy"); }
    void apply_loaded_policy() override { m_log.push_back("purchasing policy"); }
    void on_links_changed() override { m_log.push_back("links changed"); }

private:
    // Joins the values with single blanks, so {0, 0, 4, 4} becomes "0 0 4 4"; the empty test keeps
    // a blank from leading.
    static std::string numbers(std::initializer_list<int> values) {
        std::string text;
        for (int v : values) text += (text.empty() ? "" : " ") + std::to_string(v);
        return text;
    }
    Log& m_log;
};

std::string hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    // Read as unsigned, so that a byte such as F4 splits into 15 and 4; as a negative char it
    // would index outside the digits.
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Overwrites two bytes, low byte first, as the file stores its numbers: 500 is 01F4 and becomes F4
// 01, and -1 becomes FF FF. Both bytes must already exist, as the string is not grown.
void put_i16_at(std::string& bytes, size_t offset, int16_t value) {
    bytes[offset] = static_cast<char>(value & 0xFF);
    bytes[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// The demo copied into the test's own folder, so that its run logs are written there, and
// named as WiredSession names scenarios: from the data folder.
std::string demo_copy(const TempFolder& folder) {
    const std::string copy = folder.put("DEMO.VKB", TempFolder::read_path(std::string(VOSK_DATA) + "/TOLLMERE.VKB"));
    return std::filesystem::relative(copy, VOSK_DATA).string();
}

class PoliciesFile : public ShellFixture {
protected:
    PolicyModels models(WiredSession& s) { return {s.company.marketing, s.company.purchasing, s.company.production}; }
    // Adds up the products of the families in use. The size of Marketing's part and the number of
    // logged adjustments both follow from this total.
    int products(WiredSession& s) {
        int total = 0;
        for (int16_t f = 0; f < s.company.marketing.family_count; ++f) total += s.company.marketing.families[f].product_count;
        return total;
    }
    // Holds the copied scenario, its run logs and the policies files for as long as the test runs.
    TempFolder m_files;
};

TEST_F(PoliciesFile, MarketingsPartIsItsThreeFieldsThenSevenPerProduct) {
    WiredSession s(demo_copy(m_files));
    MarketingModel& m = s.company.marketing;
    // Each field gets a different value, so two fields written in the wrong order would show in
    // the bytes. The -1 shows how a negative number is stored.
    m.link_mode = 1;
    m.fixed_horizon = 2;
    m.planned_contract_days = 3;
    MrkProduct& first = m.families[0].products[0];
    first.qlt = 4;
    first.price = 500;
    first.max_level = 6;
    first.order_level = 7;
    first.red_level = 8;
    first.safety_stock = 9;
    first.mto_red_time = -1;
    ByteWriter out;
    write_marketing_policies(out, m);
    ASSERT_EQ(out.size(), marketing_policies_size(m));
    // Each field takes two bytes: three fields make the 6 at the start, and seven make 14 for each
    // product.
    EXPECT_EQ(out.size(), 6u + 14u * static_cast<size_t>(products(s)));
    // The first 20 bytes are the 6 of the start and the 14 of the first product. Price 500 appears
    // as F401 and the red-line time of -1 as the closing FFFF.
    EXPECT_EQ(hex(out.bytes().substr(0, 20)), "010002000300" "0400F401060007000800" "0900FFFF");
    // The whole file: Marketing's part, Purchasing's, Production's.
    const std::string file = encode_policies(models(s));
    EXPECT_EQ(file.size(), policies_file_size(models(s)));
    // The three sizes must add up to the whole, so nothing stands between the parts or after the
    // last; the tests below rely on this when they work out where a part begins.
    EXPECT_EQ(file.size(), out.size() + static_cast<size_t>(s.company.purchasing.policies_part_size()) +
                               production_policies_size(s.company.production));
    EXPECT_EQ(file.substr(0, out.size()), out.bytes());
}

TEST_F(PoliciesFile, SavingAndLoadingInOneSessionChangesNothing) {
    WiredSession s(demo_copy(m_files));
    const std::string before = encode_policies(models(s));
    Log log;
    RecordingSteps steps(models(s), log);
    ASSERT_TRUE(apply_policies(before, models(s), steps));
    EXPECT_EQ(encode_policies(models(s)), before);
    // Every product's two demand adjustments see equal old and new values; then the rebuild
    // and the post-load steps in their order.
    ASSERT_EQ(log.size(), 2u * static_cast<size_t>(products(s)) + 4u);
    // Two entries come from each product and four from the steps after them, so the first
    // product's are at 0 and 1, its QLT before its price.
    const MrkProduct& first = s.company.marketing.families[0].products[0];
    EXPECT_EQ(log[0], "qlt 0 0 " + std::to_string(first.qlt) + " " + std::to_string(first.qlt));
    EXPECT_EQ(log[1], "price 0 0 " + std::to_string(first.price) + " " + std::to_string(first.price));
    // The order matters here, not only the presence of the four: they are compared as a list from
    // the end of the log.
    EXPECT_EQ(Log(log.end() - 4, log.end()), (Log{"supply days", "release policy", "purchasing policy", "links changed"}));
}

TEST_F(PoliciesFile, EachAdjustmentSeesTheValueInPlaceAsTheOldOne) {
    WiredSession s(demo_copy(m_files));
    std::string bytes = encode_policies(models(s));
    MrkProduct& first = s.company.marketing.families[0].products[0];
    // Kept by value, because applying the file overwrites the product that first refers to.
    const int16_t old_price = first.price;
    // Offsets count from the file's start: 6 bytes of leading fields, then 2 for the QLT put the
    // price at 8. Six fields of two bytes precede the red-line time, which puts it at 18.
    put_i16_at(bytes, 6 + 2, static_cast<int16_t>(old_price + 11));  // the first product's price
    put_i16_at(bytes, 6 + 12, 3);                                     // its red-line time
    Log log;
    RecordingSteps steps(models(s), log);
    ASSERT_TRUE(apply_policies(bytes, models(s), steps));
    // Entry 0 is the first product's QLT and entry 1 its price. The old value logged is the one in
    // the model before the load, which shows that the step runs with both values at hand.
    EXPECT_EQ(log[1], "price 0 0 " + std::to_string(old_price) + " " + std::to_string(old_price + 11));
    EXPECT_EQ(first.price, old_price + 11);
    EXPECT_EQ(first.mto_red_time, 3);
}

// One way to spoil a valid file. The damage is a plain function pointer, so the table's lambdas
// cannot capture; the offsets at which Purchasing's and Production's parts begin are passed to
// them instead.
struct RefusalCase {
    const char* name;
    // Changes the valid file; null for a file that does not exist.
    void (*damage)(std::string& bytes, size_t purchasing_at, size_t production_at);
};

// Three rows spoil the length and the rest keep it, putting one value out of range in Marketing's,
// Purchasing's or Production's part. A bad value late in the file must be found before the earlier
// parts are applied, or the comparison with the valid bytes would fail.
const RefusalCase kRefusals[] = {
    {"no such file", nullptr},
    {"one byte short", [](std::string& b, size_t, size_t) { b.pop_back(); }},
    {"one byte over", [](std::string& b, size_t, size_t) { b.push_back('\0'); }},
    {"empty", [](std::string& b, size_t, size_t) { b.clear(); }},
    {"link mode 3", [](std::string& b, size_t, size_t) { put_i16_at(b, 0, 3); }},
    {"negative price", [](std::string& b, size_t, size_t) { put_i16_at(b, 6 + 2, -5); }},
    {"ordering policy 2", [](std::string& b, size_t at, size_t) { put_i16_at(b, at, 2); }},
    {"according-to-QLT flag 2", [](std::string& b, size_t at, size_t) { put_i16_at(b, at + 2, 2); }},
    {"negative order level", [](std::string& b, size_t at, size_t) { put_i16_at(b, at + 10, -1); }},
    {"planning frequency 7", [](std::string& b, size_t, size_t at) { put_i16_at(b, at, 7); }},
};

TEST_F(PoliciesFile, AFileThatDoesNotFitIsRefusedWithNothingChanged) {
    WiredSession s(demo_copy(m_files));
    // The run log is on before the loads, so that a record written for a refused file would be
    // there to find at the end.
    s.view.run_log().set_logging_on(true);
    s.view.run_log().start_log();
    const std::string valid = encode_policies(models(s));
    // The parts follow one another, so each offset is the sum of the sizes before it.
    const size_t purchasing_at = marketing_policies_size(s.company.marketing);
    const size_t production_at = purchasing_at + static_cast<size_t>(s.company.purchasing.policies_part_size());
    for (const RefusalCase& c : kRefusals) {
        SCOPED_TRACE(c.name);
        std::string path = m_files.file("missing.PLC");
        // A row with damage is tried twice, on its bytes and then as a file through the view; the
        // missing file has no bytes and goes through the view only.
        if (c.damage) {
            std::string bytes = valid;
            c.damage(bytes, purchasing_at, production_at);
            path = m_files.put("bad.PLC", bytes);
            Log log;
            RecordingSteps steps(models(s), log);
            EXPECT_FALSE(apply_policies(bytes, models(s), steps));
            EXPECT_TRUE(log.empty());
        }
        plat::testing::clear_shown_message_boxes();
        EXPECT_FALSE(s.view.LoadPolicies(path));
        // Compared with the bytes taken before the loop, so a change left behind by one row would
        // also show in the rows after it.
        EXPECT_EQ(encode_policies(models(s)), valid);
        ASSERT_EQ(plat::testing::shown_message_boxes().size(), 1u);
        EXPECT_EQ(plat::testing::shown_message_boxes()[0].text, "Unable to load policies file: '" + path + "'");
        EXPECT_EQ(plat::testing::shown_message_boxes()[0].caption, "Load Policies File");
    }
    std::string scenario, date;
    std::vector<std::vector<std::string>> decisions, part_sums;
    std::vector<LogSummary> summaries;
    LogFile(s.view.run_log().current_log_name()).Load(scenario, date, decisions, part_sums, summaries);
    // One log covers the whole loop, so an empty list means that none of the refused loads left a
    // decision.
    EXPECT_TRUE(decisions.empty());
}

TEST_F(PoliciesFile, TheCommandsSaveUnderANewNameAndLoadWithOneLogRecord) {
    plat::testing::set_file_dialogs_scripted(true);
    plat::testing::clear_shown_file_dialogs();
    WiredSession s(demo_copy(m_files));
    plat::testing::clear_shown_message_boxes();  // the first morning's contract offer
    s.view.run_log().set_logging_on(true);
    s.view.run_log().start_log();
    const plat::Hwnd frame = plat::get_parent(s.view.hwnd());
    const std::string path = m_files.file("MINE.PLC");
    // The answer is queued before the command is sent, since the dialog takes it while the command
    // is still running.
    plat::testing::queue_file_dialog_answer(path);
    plat::send_message(frame, plat::WM_COMMAND, CMD_SAVE_POLICIES, 0);
    ASSERT_EQ(plat::testing::shown_file_dialogs().size(), 1u);
    EXPECT_EQ(plat::testing::shown_file_dialogs()[0].title, "Save Policies");
    EXPECT_TRUE(plat::testing::shown_file_dialogs()[0].save);
    // Nothing has run the session on since the save, so encoding it again must give the bytes in
    // the file.
    EXPECT_EQ(m_files.read("MINE.PLC"), encode_policies(models(s)));
    EXPECT_TRUE(plat::testing::shown_message_boxes().empty());

    plat::testing::queue_file_dialog_answer(path);
    plat::send_message(frame, plat::WM_COMMAND, CMD_LOAD_POLICIES, 0);
    ASSERT_EQ(plat::testing::shown_file_dialogs().size(), 2u);
    EXPECT_EQ(plat::testing::shown_file_dialogs()[1].title, "Load Policies File");
    EXPECT_FALSE(plat::testing::shown_file_dialogs()[1].save);
    EXPECT_TRUE(plat::testing::shown_message_boxes().empty());

    std::string scenario, date;
    std::vector<std::vector<std::string>> decisions, part_sums;
    std::vector<LogSummary> summaries;
    ASSERT_EQ(LogFile(s.view.run_log().current_log_name()).Load(scenario, date, decisions, part_sums, summaries), 1);
    const std::string today = format_date(s.clock.CurrentTime(), static_cast<int16_t>(s.clock.DateOrder()));
    // The log was started before both commands, so this single record also shows that the save
    // wrote none. The file appears by its name alone, without its folder.
    EXPECT_EQ(decisions, (std::vector<std::vector<std::string>>{
                             {"Mgr", today, "Loaded Policies", "MINE.PLC", "---", "---"}}));
    // The scripting is switched off again because it is set outside the session and would
    // otherwise reach into later tests.
    plat::testing::set_file_dialogs_scripted(false);
}

TEST_F(PoliciesFile, AFailedSaveIsReportedAndKeepsTheOldFile) {
    WiredSession s(demo_copy(m_files));
    plat::testing::clear_shown_message_boxes();  // the first morning's contract offer
    // The folder "nowhere" is not created in the test's folder, so the file cannot be opened for
    // writing.
    const std::string path = m_files.file("nowhere/MINE.PLC");
    EXPECT_FALSE(s.view.SavePolicies(path));
    ASSERT_EQ(plat::testing::shown_message_boxes().size(), 1u);
    EXPECT_EQ(plat::testing::shown_message_boxes()[0].text, "Unable to save policies file: '" + path + "'");
    EXPECT_EQ(plat::testing::shown_message_boxes()[0].caption, "Save Policies");
}

}  // namespace

namespace {

// Every cut of the demo's file is refused; every byte flipped in three ways is applied or
// refused, never misread past its end.
TEST_F(PoliciesFile, EveryCutAndFlippedByteIsAppliedOrRefused) {
    WiredSession s(demo_copy(m_files));
    const std::string valid = encode_policies(models(s));
    Log log;
    RecordingSteps steps(models(s), log);
    // Takes each shorter length, from the empty string to one byte missing. The log is not cleared
    // in between, so the single check after the loop covers them together.
    for (size_t n = 0; n < valid.size(); ++n) EXPECT_FALSE(apply_policies(valid.substr(0, n), models(s), steps));
    EXPECT_TRUE(log.empty());
    for (size_t i = 0; i < valid.size(); ++i)
        for (unsigned char mask : {0x01, 0x80, 0xFF}) {
            // Each flip starts again from the valid bytes, so one byte differs at a time. The
            // models, however, keep what the last applied file set.
            std::string flipped = valid;
            // The masks turn the lowest bit, the highest bit or the whole byte. On the high byte
            // of a price of 500, 80 makes 01F4 into 81F4, which reads as -32268 and is a negative
            // price to refuse.
            flipped[i] = static_cast<char>(flipped[i] ^ mask);
            log.clear();
            const bool applied = apply_policies(flipped, models(s), steps);
            // A refused file runs no step; an applied one runs them all.
            EXPECT_EQ(log.empty(), !applied) << i;
            // An accepted change must come back out in the same bytes, so a value that is silently
            // corrected or dropped on loading fails here.
            if (applied) { EXPECT_EQ(encode_policies(models(s)), flipped) << i; }
        }
}

}  // namespace
