#include "shell/learning_file.h"

#include <cerrno>
#include <cstdio>
#include <string_view>

#include "core/file_io.h"
#include "core/format_text.h"
#include "core/params.h"
#include "core/text_coding.h"
#include "core/text_edit.h"
#include "plat/msgbox.h"
#include "shell/scenario_loading.h"

namespace {

void refuse(const std::string& text) { plat::message_box(0, text.c_str(), nullptr, plat::MB_OK); }

// Where a record was read, for the box that refuses one of its items.
struct RecordPlace {
    const char* section;
    int16_t topic;
    int16_t record;
};

// Item n of the record, cut to `most` characters; false, after a box naming the item, for a
// text holding a mark of the file's layout. A text item is written back as it was read, and
// nothing outside the items is. A '$' inside a text is a topic end that a record without its
// '@' ran over (a record's text does not stop at one); a '[' in a text opens a section name
// that only a ']' outside the items closed. Such a file may read once by chance, but written
// back it holds a topic end more, or a section name that runs on to the next section's ']',
// and its next start stops at what went missing.
bool read_text_item(const RecordPlace& at, std::string_view record, int16_t n, size_t most, std::string& out) {
    get_item(n, record, out);
    if (out.find_first_of("$[]") != std::string::npos) {
        refuse(format_text("Learn file item holds '$', '[' or ']': section %s, topic %d, record %d, item %d", at.section,
                           static_cast<int>(at.topic), static_cast<int>(at.record), static_cast<int>(n)));
        return false;
    }
    if (out.size() > most) out.resize(most);
    return true;
}

}  // namespace

LearnLoad load_learning_file(const std::string& program_folder, LearningTables& tables) {
    tables = LearningTables{};
    tables.program_folder = program_folder;
    tables.path = join_path(program_folder, LEARNING_FILE_NAME);
    ParametersFile file;
    if (!file.load(tables.path)) return LearnLoad::missing;
    const auto refused = [&tables] {
        tables = LearningTables{};
        return LearnLoad::refused;
    };
    tables.coded = file.coded();
    load_parameters_file(file);

    std::string section, record;
    int32_t length = 0;
    read_section(file, "FILE_LIST", section, length, 1);
    get_record(1, 1, section, record);
    const int32_t level_count = get_item_long(1, record);
    if (level_count > LEARN_LEVELS_MAX) {
        refuse("Too many learn levels");
        return refused();
    }
    for (int32_t i = 0; i < level_count; ++i) {
        const RecordPlace at{"FILE_LIST", 1, static_cast<int16_t>(i + 2)};
        get_record(at.section, at.topic, at.record, section, record);
        LearnLevel level;
        if (!read_text_item(at, record, 1, std::string::npos, level.file_name)) return refused();
        if (level.file_name.size() > LEARN_FILE_NAME_MAX) {
            refuse(format_text("Learn file name too long: %s", level.file_name.c_str()));
            return refused();
        }
        level.profit_target = get_item_long(2, record);
        if (!read_text_item(at, record, 3, LEARN_DISPLAY_NAME_MAX, level.display_name)) return refused();
        tables.levels.push_back(level);
    }

    std::string table;
    read_section(file, "DDP_PROFIT_TABLE", table, length, 1);
    get_record("DDP_PROFIT_TABLE", 1, 1, table, record);
    tables.ddp_threshold = static_cast<int16_t>(get_item_long(1, record));
    const int32_t band_count = get_item_long(2, record);
    if (band_count > LEARN_BANDS_MAX) {
        refuse("Too many learn bands");
        return refused();
    }
    tables.band_count = static_cast<int16_t>(band_count < 0 ? 0 : band_count);
    for (size_t n = 0; n < tables.levels.size(); ++n) {
        for (int16_t b = 0; b < tables.band_count; ++b) {
            const RecordPlace at{"DDP_PROFIT_TABLE", static_cast<int16_t>(n + 2), static_cast<int16_t>(b + 1)};
            get_record(at.section, at.topic, at.record, table, record);
            LearnBand& band = tables.levels[n].bands[static_cast<size_t>(b)];
            band.bound = get_item_long(1, record);
            if (!read_text_item(at, record, 2, LEARN_TEXT_MAX, band.sufficient_text) ||
                !read_text_item(at, record, 3, LEARN_TEXT_MAX, band.low_text))
                return refused();
        }
    }

    std::string results;
    read_section(file, "RESULTS", results, length, 1);
    get_record("RESULTS", 1, 1, results, record);
    const int32_t result_count = get_item_long(1, record);
    if (result_count > LEARN_RESULTS_MAX) {
        refuse("Too many learn results");
        return refused();
    }
    tables.result_count = static_cast<int16_t>(result_count < 0 ? 0 : result_count);
    for (int16_t r = 0; r < tables.result_count; ++r) {
        get_record("RESULTS", 1, static_cast<int16_t>(r + 2), results, record);
        LearnResult& result = tables.results[static_cast<size_t>(r)];
        result.ddp = static_cast<int16_t>(get_item_long(1, record));
        result.profit = get_item_long(2, record);
        result.passed = get_item_long(3, record);
    }
    return LearnLoad::loaded;
}

std::string learning_file_text(const LearningTables& tables) {
    std::string text;
    auto line = [&](const std::string& l) {
        std::string coded = l;
        if (tables.coded) code_line(coded);
        text += coded;
    };
    line("[FILE_LIST]\n");
    line(format_text("^%d^@\n", static_cast<int>(tables.level_count())));
    for (const LearnLevel& level : tables.levels) {
        line(format_text("^%s^%d^%s^@\n", level.file_name.c_str(), static_cast<int>(level.profit_target),
                         level.display_name.c_str()));
    }
    line("$\n");
    line("[DDP_PROFIT_TABLE]\n");
    line(format_text("^%d^%d^@\n$\n", static_cast<int>(tables.ddp_threshold), static_cast<int>(tables.band_count)));
    for (const LearnLevel& level : tables.levels) {
        for (int16_t b = 0; b < tables.band_count; ++b) {
            const LearnBand& band = level.bands[static_cast<size_t>(b)];
            line(format_text("^%d^%s^%s^@\n", static_cast<int>(band.bound), remove_char(band.sufficient_text, '\r').c_str(),
                             remove_char(band.low_text, '\r').c_str()));
        }
        line("$\n");
    }
    line("[RESULTS]\n");
    line(format_text("^%d^@\n", static_cast<int>(tables.result_count)));
    for (int16_t r = 0; r < tables.result_count; ++r) {
        const LearnResult& result = tables.results[static_cast<size_t>(r)];
        line(format_text("^%d^%d^%d^@\n", static_cast<int>(result.ddp), static_cast<int>(result.profit),
                         static_cast<int>(result.passed)));
    }
    line("$\n");
    line("[END OF FILE]\n");
    return text;
}

bool write_learning_file(const LearningTables& tables) {
    const std::string partial = tables.path + ".tmp";
    errno = 0;
    if (!write_whole_file(partial, learning_file_text(tables)) ||
        std::rename(resolve_write_path(partial).c_str(), resolve_write_path(tables.path).c_str()) != 0) {
        const int error = errno;
        std::remove(resolve_write_path(partial).c_str());
        plat::message_box(0, format_text("errno=%d", error).c_str(), "Debug", plat::MB_OK);
        return false;
    }
    return true;
}
