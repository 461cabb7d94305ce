/*
 * Turns scenario sections and command-line arguments into plain settings, seeds the random
 * generator and supplies the fixed menu tables. The functions share no variables and hand their
 * results back by value. Two of them also act outside their result: load_new_features can set the
 * clock's end date, and seed_session reseeds the generator. Both section loaders go through
 * read_first_record, so only the first record of a section counts.
 */
#include "shell/shell_sections.h"

#include <cctype>
#include <cstdlib>
#include <cstdlib>

#include "core/calendar.h"
#include "core/fatal.h"
#include "core/number_casts.h"
#include "core/number_text.h"
#include "core/params.h"
#include "core/path_text.h"
#include "plat/clock.h"
#include "plat/random.h"
#include "department/clock_calendar.h"
#include "shell/command_ids.h"

namespace {

constexpr const char* kKeepDefault = "-1";

// Returns false with the record untouched when the section is not found. load_new_features passes
// 0 for must_exist and takes that as normal; load_debug_section passes 1 and does not look at the
// result.
bool read_first_record(const ParametersFile& file, const char* name, int16_t must_exist, std::string& record) {
    std::string section;
    int32_t length = 0;
    if (!read_section(file, name, section, length, must_exist)) return false;
    get_record(1, 1, section, record);
    return true;
}

bool six_digit_date(const std::string& text, SimTime& date) {
    // Length and digits are tested before parsing: "311227" goes on to the parser, "31/12/27" is
    // refused for its eight characters.
    if (text.size() != 6) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return parse_date_ddmmyy(text, date);
}

bool equals_ignoring_case(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    // Both texts must end together, otherwise "/S1" would pass for "/S".
    return i == a.size() && !b[i];
}

bool starts_ignoring_case(const std::string& a, const char* prefix, std::string& rest) {
    size_t n = 0;
    while (prefix[n]) ++n;
    // The rest is written only on a match: "/R=12" with the prefix "/R=" leaves "12".
    if (a.size() < n || !equals_ignoring_case(a.substr(0, n), prefix)) return false;
    rest = a.substr(n);
    return true;
}

}  // namespace

DebugSwitches load_debug_section(const ParametersFile& file) {
    DebugSwitches switches;
    std::string record;
    read_first_record(file, "DEBUG", 1, record);
    for (int16_t n = 1; n <= 5; ++n) switches.values[n - 1] = get_item_as<int16_t>(n, record);
    return switches;
}

NewFeatures load_new_features(const ParametersFile& file, ClockCalendar& clock) {
    NewFeatures features;
    std::string record;
    // Without the section the defaults stand, present stays false and the clock keeps its end
    // date.
    if (!read_first_record(file, "NEW_FEATURES", 0, record)) return features;
    features.present = true;
    // The first three items are read whatever the count; items 4 to 6 only when the record is long
    // enough, so a three-item record keeps their defaults.
    const int16_t items = count_items(record);
    std::string item;

    if (get_item(1, record, item) != kKeepDefault) {
        SimTime end{};
        if (!six_digit_date(item, end)) data_loading_error(kMissingItem);
        clock.SetEndDate(end);
    }
    if (get_item(2, record, item) != kKeepDefault) {
        // The range is tested in 32 bits before narrowing: 65537 cut to 16 bits would be 1, but
        // here it is outside 0-3 and gives 0.
        const int32_t department = get_item_long(2, record);
        features.start_department = department >= 0 && department <= 3 ? static_cast<int16_t>(department) : 0;
    }
    if (get_item(3, record, item) != kKeepDefault) features.story_file = item;
    if (items > 3 && get_item(4, record, item) != kKeepDefault)
        features.seed_mode = get_item_as<int16_t>(4, record);
    if (items > 4 && get_item(5, record, item) != kKeepDefault) features.item5 = get_item_long(5, record);
    if (items > 5 && get_item(6, record, item) != kKeepDefault) features.item6 = get_item_long(6, record);
    return features;
}

uint32_t start_department_command(int16_t start_department) {
    constexpr uint32_t kMarketingCommand = 32777;
    if (start_department < 0 || start_department > 3) return kMarketingCommand;
    // The four department commands have consecutive ids, so department 3 gives 32780.
    return kMarketingCommand + static_cast<uint32_t>(start_department);
}

SessionSeed seed_session(int16_t seed_mode) {
    SessionSeed seeded;
    plat::srand(static_cast<uint32_t>(plat::time_now()));
    // The two draws must come before the second srand; taken after it, they would use up the start
    // of the session's own sequence.
    seeded.first_draw = plat::rand();
    seeded.second_draw = plat::rand();
    seeded.seed = seed_mode == SEED_FROM_CLOCK || seed_mode == SEED_ASK_TRAINEE
                      ? static_cast<uint32_t>(plat::time_now())
                      : static_cast<uint32_t>(static_cast<int32_t>(seed_mode));
    plat::srand(seeded.seed);
    return seeded;
}

CommandLineSwitches read_command_line(const std::vector<std::string>& arguments) {
    CommandLineSwitches switches;
    // An argument that matches no switch is skipped, and if "/R=" is repeated the last number
    // wins.
    for (size_t i = 2; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        std::string number;
        if (equals_ignoring_case(argument, "/VGA")) {
            switches.vga = 1;
        } else if (equals_ignoring_case(argument, "/S")) {
            switches.s = 0;
        } else if (equals_ignoring_case(argument, "/L")) {
            switches.l = 0;
        } else if (starts_ignoring_case(argument, "/R=", number)) {
            switches.replay = 1;
            // Read without atoi, whose overflow is undefined; a number beyond 16 bits wraps.
            switches.replay_number = wrap_i16(parse_int32(number));
        }
    }
    return switches;
}

std::vector<FixedMenuTable> fixed_menu_tables() {
    check_limit(4, 5, "MAX_MENUS");
    const char* not_implemented = "&Not implemented";
    // The first ids lie a hundred or more apart, which leaves a menu room to grow before its ids
    // meet the next one's.
    return {
        {20, 100,
         {"&General", "&Run                  R ", "&Save current state     ", "Res&Tart                ",
          "&Legend               L ", "&Information            ", "&Quit                 Q "}},
        {113, 200, {"&View", " &Marketing     M", " &Production    P", " p&Urchasing    U", " &Finance       F"}},
        {182, 300, {"&Information", not_implemented}},
        {307, 400, {"&Actions", not_implemented}},
        {400, 500, {"p&Olicies", not_implemented}},
    };
}

std::string session_base_name(const std::string& scenario_path) { return name_before_dot(scenario_path); }
