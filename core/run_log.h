#pragma once
// One run log: a header and then records of the trainee's decisions, month starts and the
// run's end, stored scrambled by an additive byte chain. Each writer makes a LogFile on the
// log's path, writes one header or one record and lets it go; no file stays open between.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The constant added into every link of the chain (and taken off the two start values).
constexpr uint8_t LOG_CHAIN_BIAS = 0xA7;

// What Load gives for the run's summary: its first five fields and its list of further ones.
struct LogSummary {
    std::vector<std::string> fields;
    std::vector<std::string> items;
};

class LogFile {
public:
    explicit LogFile(std::string path);

    // Creates the log: the scenario's name, the creation date and the seed, with two chain
    // start bytes derived from the two start values. 1 when written, else 0 after a box.
    int WriteHeader(std::string_view scenario, std::string_view date, std::string_view seed,
                    int32_t first_start, int32_t second_start);

    // Append one record each; 1 when written, else 0 after a box.
    int AddAction(std::string_view tag, std::string_view date, std::string_view key,
                  std::string_view object, std::string_view old_value, std::string_view new_value);
    int AddPolicy(std::string_view tag, std::string_view date, std::string_view key,
                  std::string_view object, std::string_view old_value, std::string_view new_value);
    int AddPartSum(std::string_view date, std::string_view sales, std::string_view profit_added_value,
                   std::string_view profit_material_cost, std::string_view reputation);
    int AddSummary(std::string_view date, std::string_view sales, std::string_view profit_added_value,
                   std::string_view profit_material_cost, std::string_view reputation,
                   const std::vector<std::string>& items);

    // The record mark, the kind, a newline, then the fields text.
    static std::string FormatRecord(std::string_view kind, std::string_view fields);

    // Writes the pending text: create mode makes the file anew with the chain's start bytes,
    // append mode continues the chain from the file's last two bytes. 1 when every byte was
    // written, else 0 after a box captioned "Error in file system".
    int Save(bool create);

    // Reads the log back, appending to the caller's arrays: one six-text array per decision
    // (actions and policies in file order), one five-text array per month start, and one
    // summary (a stand-in of "---" texts and no items when the log has none). 0 when the
    // file cannot be read, holds only a header, or is corrupt (then after a box); what was
    // appended before a failure stays.
    int Load(std::string& scenario, std::string& date, std::vector<std::vector<std::string>>& decisions,
             std::vector<std::vector<std::string>>& part_sums, std::vector<LogSummary>& summaries);

    // The chain: the output starts with the two start bytes, then byte i + 2 is
    // text[i] + out[i] + out[i + 1] + LOG_CHAIN_BIAS (mod 256).
    static std::string Scramble(std::string_view text, uint8_t first, uint8_t second);
    // The plain text of a whole file (two bytes shorter; empty for fewer than two bytes).
    static std::string Unscramble(std::string_view file);

private:
    int AddDecision(std::string_view kind, std::string_view tag, std::string_view date, std::string_view key,
                    std::string_view object, std::string_view old_value, std::string_view new_value);
    bool NextRecord(size_t position, std::string& record, bool& followed_by_mark) const;

    std::string m_path;
    std::string m_pending;
    std::string m_decoded;
    uint8_t m_chain[2] = {0, 0};
};
