// Every state file of a saved demo session damaged in turn, then opened through the real
// application: cut at every 64th byte, and with bytes turned over at the places that hold
// counts, indexes, dates and the version id. Each Open either refuses the save with a box naming
// the file and why, leaving the scenario as a fresh start makes it, or resumes a company that then runs
// a week with its figures in range. One saved session serves every case of a test program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "marketing/marketing_view.h"
#include "plat/file_dialog.h"
#include "plat/msgbox.h"
#include "shell/command_ids.h"
#include "app_session_fixture.h"
#include "company_figures.h"
#include "temp_folder.h"

namespace {

const char* const kStateFiles[] = {".MGR", ".PRC", ".MRK", ".PRD", ".FNC"};

// One damaged file and what it is.
struct Damage {
    std::string extension;
    std::string bytes;
    std::string what;
};

// The demo saved after a few days, once per test program.
struct SavedDemo {
    TempFolder folder;
    std::map<std::string, std::string> bytes;  // by extension, the scenario copy too
    std::string base() const { return folder.file("RUN"); }
};

// Removed when the test program ends.
std::unique_ptr<SavedDemo> g_saved;

// Each file's cases are shared out over this many tests, so that none runs too long.
constexpr int kParts = 3;

class AppDamagedSaves : public AppSessionFixture {
protected:
    void SetUp() override {
        AppSessionFixture::SetUp();
        // Decisions a week may bring answer themselves: nobody is at the keyboard.
        CMarketingView::set_dialogs_shown(false);
        // A scenario of this test alone: a save copies it with every other reader shut out, and
        // the demo's file is read by the test programs running beside this one.
        start_app();
        open_from_about(place_own_scenario(read_demo()));
        m_fresh_counter = view().run()->MinuteCounter();
        m_fresh_time = view().clock()->CurrentTime();
        if (!g_saved) {
            g_saved = std::make_unique<SavedDemo>();
            for (int day = 0; day < 3; ++day) run_day();
            plat::testing::queue_file_dialog_answer(g_saved->base());
            command(CMD_SAVE);
            g_saved->bytes[".vkb"] = TempFolder::read_path(g_saved->base() + ".vkb");
            for (const char* extension : kStateFiles)
                g_saved->bytes[extension] = TempFolder::read_path(g_saved->base() + extension);
            for (const auto& [extension, bytes] : g_saved->bytes) ASSERT_FALSE(bytes.empty()) << extension;
        }
    }
    void TearDown() override {
        CMarketingView::set_dialogs_shown(true);
        AppSessionFixture::TearDown();
    }

    void run_day() {
        if (view().run_state() == RUN_HOLD) return;
        command(CMD_RUN_ON_DAY);
        run_until_paused();
    }

    // The cuts of one file at every 64th byte, from nothing to one byte short; a file too short
    // to give each part of its cases several cuts that way (the header) is cut more finely.
    static std::vector<Damage> cuts(const std::string& extension) {
        const std::string& whole = g_saved->bytes.at(extension);
        const size_t step = std::clamp<size_t>(whole.size() / (kParts * 2), 1, 64);
        std::vector<Damage> damages;
        for (size_t length = 0; length < whole.size(); length += step)
            damages.push_back({extension, whole.substr(0, length), "cut to " + std::to_string(length) + " bytes"});
        return damages;
    }

    // Each 16-bit field of the table turned over two ways: its low byte wholly (a count or
    // index of a few grows past any list), and its top bit (it turns negative).
    static std::vector<Damage> flips(const std::string& extension, const std::vector<size_t>& positions) {
        const std::string& whole = g_saved->bytes.at(extension);
        std::vector<Damage> damages;
        for (size_t at : positions) {
            if (at + 1 >= whole.size()) continue;
            for (const auto& [offset, mask] : {std::pair<size_t, unsigned>{0, 0xFFu}, {1, 0x80u}}) {
                std::string bytes = whole;
                bytes[at + offset] = static_cast<char>(bytes[at + offset] ^ mask);
                damages.push_back(
                    {extension, bytes, "byte " + std::to_string(at + offset) + " xor " + std::to_string(mask)});
            }
        }
        return damages;
    }

    // A department file has no field names: its counts, indexes and dates are found by their
    // look: dates (a year of this century's 20s to 40s, then a month and a day) and 16-bit values
    // from 1 to 200, which counts and indexes are.
    static std::vector<size_t> counts_indexes_and_dates(const std::string& extension) {
        const std::string& whole = g_saved->bytes.at(extension);
        const auto value_at = [&whole](size_t at) {
            return static_cast<int16_t>(static_cast<uint8_t>(whole[at]) | (static_cast<uint8_t>(whole[at + 1]) << 8));
        };
        std::vector<size_t> dates, small;
        for (size_t at = 0; at + 6 <= whole.size(); ++at) {
            const int16_t year = value_at(at), month = value_at(at + 2), day = value_at(at + 4);
            if (year >= 120 && year <= 150 && month >= 1 && month <= 12 && day >= 1 && day <= 31) {
                for (size_t field = 0; field < 3; ++field) dates.push_back(at + 2 * field);
                at += 5;
            }
        }
        for (size_t at = 0; at + 2 <= whole.size(); ++at) {
            const int16_t value = value_at(at);
            if (value >= 1 && value <= 200 && (at == 0 || whole[at - 1] == 0)) small.push_back(at);
        }
        // Enough of each, spread evenly, to keep the cases within the test command's time.
        const auto spread = [](const std::vector<size_t>& found, size_t wanted, size_t group) {
            std::vector<size_t> chosen;
            const size_t groups = found.size() / group;
            const size_t step = std::max<size_t>(1, groups / wanted);
            for (size_t g = 0; g < groups; g += step)
                for (size_t i = 0; i < group; ++i) chosen.push_back(found[g * group + i]);
            return chosen;
        };
        std::vector<size_t> positions = spread(dates, 8, 3);
        for (size_t at : spread(small, 40, 1)) positions.push_back(at);
        return positions;
    }

    // Open the save with one file damaged.
    void expect_refused_or_sound(const Damage& damage) {
        SCOPED_TRACE(damage.extension + " " + damage.what);
        const std::string base = g_saved->base();
        for (const auto& [extension, bytes] : g_saved->bytes) {
            std::ofstream out(base + extension, std::ios::binary | std::ios::trunc);
            out << (extension == damage.extension ? damage.bytes : bytes);
        }
        const std::vector<std::string> texts = open_through_menu(base + ".vkb");
        ASSERT_TRUE(view().session_open());
        if (!texts.empty()) {
            ASSERT_EQ(texts.size(), 1u) << texts[0];
            // The file and, in brackets, why.
            EXPECT_NE(texts[0].find("RUN" + damage.extension + " is damaged ("), std::string::npos) << texts[0];
            EXPECT_EQ(texts[0].find("()"), std::string::npos) << texts[0];
            EXPECT_EQ(view().run()->MinuteCounter(), m_fresh_counter);
            EXPECT_EQ(view().clock()->CurrentTime(), m_fresh_time);
            ++m_refused;
            return;
        }
        ++m_resumed;
        for (int day = 0; day < 5; ++day) run_day();
        EXPECT_EQ(company_figures_fault(view()), "");
    }

    void expect_each_refused_or_sound(const std::vector<Damage>& damages) {
        for (const Damage& damage : damages) {
            expect_refused_or_sound(damage);
            if (HasFatalFailure()) return;
        }
        std::printf("%d refused, %d resumed and run a week\n", m_refused, m_resumed);
    }

    int32_t m_fresh_counter = 0;
    SimTime m_fresh_time{};
    int m_refused = 0;
    int m_resumed = 0;
};

// The session header's fields: the version id's digits, the minute counter, the marker, the
// timer, the clock's date and counters, the reputation's floats.
const std::vector<size_t> kHeaderPositions = {3, 5, 6, 8, 10, 12, 16, 18, 20, 22, 24, 26, 28, 30,
                                              32, 34, 36, 38, 40, 42, 44, 46, 48, 50, 52, 56, 80};

// One part of the cases of one file: cut or turned over; every third case from `part` on, so
// that the parts of a file run side by side.
struct DamageCase {
    const char* extension;
    bool cut;
    int part;
};

void PrintTo(const DamageCase& which, std::ostream* out) {
    *out << which.extension << (which.cut ? " cut" : " turned over") << ", part " << which.part;
}

std::string case_name(const ::testing::TestParamInfo<DamageCase>& info) {
    return std::string(info.param.extension + 1) + (info.param.cut ? "Cut" : "TurnedOver") +
           std::to_string(info.param.part);
}

std::vector<DamageCase> every_case() {
    std::vector<DamageCase> cases;
    for (const char* extension : kStateFiles)
        for (bool cut : {true, false})
            for (int part = 0; part < kParts; ++part) cases.push_back({extension, cut, part});
    return cases;
}

class AppDamagedSave : public AppDamagedSaves, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(AppDamagedSave, IsRefusedWithTheFileNamedOrResumesSoundly) {
    const DamageCase& which = GetParam();
    const std::string extension = which.extension;
    const std::vector<Damage> all =
        which.cut ? cuts(extension)
                  : flips(extension, extension == ".MGR" ? kHeaderPositions : counts_indexes_and_dates(extension));
    std::vector<Damage> mine;
    for (size_t i = static_cast<size_t>(which.part); i < all.size(); i += kParts) mine.push_back(all[i]);
    ASSERT_FALSE(mine.empty()) << "no damage for this part of the file's cases";
    expect_each_refused_or_sound(mine);
}

INSTANTIATE_TEST_SUITE_P(EveryFile, AppDamagedSave, ::testing::ValuesIn(every_case()), case_name);

}  // namespace
