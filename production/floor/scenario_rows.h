#pragma once
// Records of the production sections as the floor reads them: the reader's record with where
// it came from, so that a value the model cannot use is refused naming its place.
#include <cstdint>
#include <string>
#include <string_view>

struct ScenarioRecord {
    const char* section = "";
    int16_t topic = 0;
    int16_t record = 0;
    std::string text;
    int16_t items = 0;
};

// Record r of topic t of the section's body (the reader stops the program when it is missing).
ScenarioRecord read_scenario_record(const char* section, std::string_view body, int16_t topic, int16_t record);
// The number of records topic t holds, so a loader can check it against the count it expects
// (the reader gives the next topic's first record for one record too many).
int16_t topic_record_count(std::string_view body, int16_t topic);

// Numbers for the fields they are kept in: one that does not fit (or a float that is no number)
// stops loading with the reader's ITEM report naming the record's place.
int32_t item_long(const ScenarioRecord& r, int16_t n);
int32_t item_in(const ScenarioRecord& r, int16_t n, int32_t lo, int32_t hi);
int16_t item_i16(const ScenarioRecord& r, int16_t n);
uint16_t item_u16(const ScenarioRecord& r, int16_t n);
uint8_t item_u8(const ScenarioRecord& r, int16_t n);
// A code written from 1, kept from 0 in 16 bits.
int16_t item_from_one(const ScenarioRecord& r, int16_t n);
// A count: as item_in, and a text without a number (a letter) is refused rather than read as 0.
int32_t item_count(const ScenarioRecord& r, int16_t n, int32_t lo, int32_t hi);
double item_double(const ScenarioRecord& r, int16_t n);
float item_float(const ScenarioRecord& r, int16_t n);
char item_char(const ScenarioRecord& r, int16_t n);
std::string item_text(const ScenarioRecord& r, int16_t n);
// An item held in 8 bits: refused outside 0 to 255.
uint8_t item_byte(const ScenarioRecord& r, int16_t n, const char* what);

[[noreturn]] void refuse_record(const ScenarioRecord& r, const char* reason);
