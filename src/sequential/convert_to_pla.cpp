/*
 * Turns a state table into PLA rows, one per state and input column: present state code and inputs
 * on the left, next state code and outputs on the right. ConvertStateTableToPla reads the rows,
 * resolves the next states and checks the widths before ConvertToPla writes the lines. The table's
 * rows are working data, released on success and failure alike.
 */
#include "sequential/convert_to_pla.h"

#include <algorithm>

#include "base/messages.h"
#include "base/prompter.h"
#include "input/input_lib.h"
#include "terms/bits.h"

namespace vrx {

namespace {

// A row without a stored code uses its own index, so with two codes stored row 2 gets code 2.
std::uint16_t code_of(const CState& table, int row) {
    const auto index = static_cast<std::size_t>(row);
    return index < table.stateCodes.size() ? table.stateCodes[index] : static_cast<std::uint16_t>(row);
}

}  // namespace

bool AskClosePreviousConversion(std::string_view title, Prompter& prompter) {
    const std::string text = format_message(kClosePreviousConversion, {title});
    return prompter.ask(Prompt{text, Buttons::OkCancel, Icon::Question, {}, Answer::Ok}) == Answer::Ok;
}

// The minimum width serves unless some stored code needs more bits. With a minimum of 2, codes up
// to 3 fit; a code 5 switches to stateVarCount, though never below the minimum.
int PlaCodeWidth(const CState& table) {
    const int minimum = min_state_variables(table.stateCount);
    const std::uint32_t limit = full_mask(minimum);
    const bool fits = std::all_of(table.stateCodes.begin(), table.stateCodes.end(),
                                  [limit](std::uint16_t code) { return code <= limit; });
    return fits ? minimum : std::max<int>(minimum, table.stateVarCount);
}

// Needs rows already read and next states resolved, and leaves the table without rows, so they
// must be read again before another conversion.
std::vector<std::string> ConvertToPla(CState& table, Prompter& prompter) {
    std::vector<std::string> plaRows;
    table.ComputeMinStateVariables();
    const int w = PlaCodeWidth(table);
    const bool dontCareRows =
        prompter.ask(Prompt{std::string(kDontCareRowsQuestion), Buttons::YesNo, Icon::Question, {}, Answer::Yes}) ==
        Answer::Yes;

    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const StateRow& row = table.rows[i];
        const std::string present = value_to_text(code_of(table, static_cast<int>(i)), format_code::Binary, w);
        for (int j = 0; j < table.params.columnCount; ++j) {
            const int next = row.next[static_cast<std::size_t>(j)];
            // A negative next state means none is given. Such a row is left out, or written with a
            // dash for each code bit, depending on the user's answer.
            if (next < 0 && !dontCareRows) continue;
            std::string line = present + table.HeadingText(j) + "  ";
            line += next < 0 ? std::string(static_cast<std::size_t>(w), '-')
                             : value_to_text(code_of(table, next), format_code::Binary, w);
            // Moore outputs belong to the state, so every column takes entry 0; otherwise each
            // column has its own.
            if (table.params.outputCount > 0) line += PackedOutputText(row, table.params.outputCount, table.params.moore() ? 0 : j);
            plaRows.push_back(std::move(line));
        }
    }
    table.FreeRows();
    return plaRows;
}

bool CanConvertToPla(const CState& table) {
    return !ConvertToPlaDisabledReason(table);
}

std::optional<std::string> ConvertToPlaDisabledReason(const CState& table) {
    if (table.text.empty()) return "The state table is empty";
    if (table.params.headingMode == heading_mode::Entered)
        return "The table has entered column headings: only a table with every input combination as a "
               "column converts to a PLA table";
    return std::nullopt;
}

std::optional<PlaConversion> ConvertStateTableToPla(CState& table, Prompter& prompter) {
    const bool read = table.ReadRows(nullptr, OutputLayout::Packed, check_command::ConvertToPla, prompter) &&
                      table.ResolveNextStates(nullptr, check_command::ConvertToPla, prompter);
    if (!read) {
        table.FreeRows();
        return std::nullopt;
    }
    table.ComputeMinStateVariables();
    const int w = PlaCodeWidth(table);
    // The code counts on both sides: 4 code bits allow 28 inputs and 28 outputs. Checking here
    // spares the user the don't-care question for a table that is too wide.
    if (w + table.params.inputCount > 32 || w + table.params.outputCount > 32) {
        table.FreeRows();
        prompter.show(std::string(kPlaTooWide));
        return std::nullopt;
    }

    PlaConversion pla;
    pla.lines = ConvertToPla(table, prompter);
    pla.stateVars = w;
    pla.inputs = w + table.params.inputCount;
    pla.outputs = w + table.params.outputCount;
    CNames names = table.names;
    names.resize_names(names_list::Variables, table.params.inputCount);
    names.resize_names(names_list::Functions, table.params.outputCount);
    NameList stateNames = names.names(names_list::StateVariables);
    // Missing state names are filled by position, then surplus ones are cut: one stored name and
    // width 3 add Q2 and Q3.
    for (std::size_t v = stateNames.size(); v < static_cast<std::size_t>(w); ++v)
        stateNames.push_back("Q" + std::to_string(v + 1));
    stateNames.resize(static_cast<std::size_t>(w));
    names.pla_names(pla.inputNames, pla.outputNames, stateNames);
    return pla;
}

}  // namespace vrx
