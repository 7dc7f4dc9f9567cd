#pragma once
// Convert to State Table of a PLA table made from a state machine (k > 0 state variables):
// the first k inputs of each row are the present state, the first k outputs the next state.
// Every row becomes a next-state column headed by its input combination; every run of rows
// with the same present state becomes a state "S<code>".

#include <optional>
#include <string>
#include <vector>

#include "input/input_params.h"
#include "input/names.h"
#include "input/table_language.h"

namespace vrx {

class CNames;
class Prompter;

struct ConvertedStateTable {
    std::vector<std::string> lines;      // one per state: name, next states, outputs, tab-separated
    std::vector<TableHeading> headings;  // one next-state column per row of the PLA table
    InputParams params;                  // n - k inputs, m - k outputs; format and names code copied
    char machine_type = '0';             // Mealy
    int name_length = 2;                 // longest state name the new table allows
    NameList input_names;                // the PLA table's inputs after the state variables
    NameList output_names;               // its outputs after the next-state columns
    NameList state_variable_names;       // its first k inputs

    // The lines joined as an edit view holds them.
    std::string body() const;
};

// True when Convert to State Table applies: the table has text and state variables.
bool can_convert_to_state_table(const std::vector<std::string>& lines, const TableSettings& table);

// Checks the PLA table (its message shown on failure) and builds the state table; nothing on
// failure.
std::optional<ConvertedStateTable> convert_pla_to_state_table(const std::vector<std::string>& lines,
                                                              const InputParams& params, const TableSettings& table,
                                                              const CNames& names, Prompter& prompter);

}  // namespace vrx
