#pragma once
// The texts of one contract as the contract screens show them: its dates, kind, delivery day
// and lines, and the grid that draws one contract as a table of cells.
#include <cstdint>
#include <string>

#include "plat/types.h"

class CGrid;
class MarketingModel;
struct MrkContract;
struct MrkContractLine;

// "%c%c" of the line's product.
std::string line_product_code(const MarketingModel& model, const MrkContractLine& line);
// The quantity field of a line: "%d", or "%d,%d" (minimum, maximum) on a blanket contract.
std::string line_quantity_text(const MrkContract& contract, const MrkContractLine& line);
// The full name of a weekly contract's delivery day, "" for any other contract.
std::string contract_weekday_name(const MrkContract& contract);

// The contract as a table: one row per line, the contract's own figures on the first.
void fill_contract_grid(CGrid& grid, const MarketingModel& model, int16_t customer, int16_t contract,
                        plat::Hwnd parent, int32_t left, int32_t top, int32_t right, int32_t bottom);
