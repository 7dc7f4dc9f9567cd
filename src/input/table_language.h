#pragma once
// Truth tables and PLA tables: one row per line, the input combination, blanks or a tab, and
// the function values:
//     01  1          (binary inputs and outputs)
//     3   1          (decimal input combination)
//     1-0 10-        (a PLA row: inputs with don't cares, one output character per function)
// Anything after the output part is ignored; empty lines, blank lines and lines that are a
// {comment} are skipped; comments elsewhere in a line are removed first.

#include <cstdint>
#include <string>
#include <vector>

#include "input/check_result.h"
#include "input/input_params.h"

namespace vrx {

class Prompter;
class TermIntake;

// Document kinds that hold tables.
enum class TableKind { Truth = 3, Pla = 4 };

// Value of the functions for input combinations that no row lists.
namespace remaining_rows {
inline constexpr char ZeroTerms = '0';
inline constexpr char OneTerms = '1';
inline constexpr char DontCares = '2';
}  // namespace remaining_rows

// The view's own fields of a table, next to the window's parameters (whose format code is
// the input format: '0' to '3', or '4' straight binary order in automatic entry mode).
struct TableSettings {
    TableKind kind = TableKind::Truth;
    char output_format = format_code::Binary;  // '0' to '3'
    char rest = remaining_rows::ZeroTerms;
    int state_variables = 0;  // k: the first k inputs are the present state, the first k outputs the next state
    friend bool operator==(const TableSettings&, const TableSettings&) = default;
};

// The command on whose behalf the table is read.
enum class TableMode { CheckSyntax = 32780, Simplification = 32779, ConvertToStateTable = 32794 };

// What Convert to State Table needs from the rows (mode ConvertToStateTable only).
struct TableHeading {
    std::uint32_t value = 0;  // bit set for '1' and for '-' (first input variable in the highest bit)
    std::uint32_t care = 0;   // bit set for '0' and '1'
    friend bool operator==(const TableHeading&, const TableHeading&) = default;
};
struct TableRow {
    int state = 0;                 // index into TableRows::states
    int row = 0;                   // 0-based number of the row among the table's rows
    std::string next_state;        // the first k output characters
    std::string outputs;           // the remaining output characters
    friend bool operator==(const TableRow&, const TableRow&) = default;
};
struct TableRows {
    std::vector<std::string> states;     // present-state codes (k characters), in order of appearance
    std::vector<TableHeading> headings;  // one next-state column heading per row
    std::vector<TableRow> rows;
};

struct TableCheck {
    CheckResult result;
    TableRows rows;  // filled in mode ConvertToStateTable
    explicit operator bool() const { return result.ok; }
};

// Reads every row; with an intake, each row is handed over (PI chart / Petrick: the row's
// outputs name each function's list; Espresso: the pair of texts). Shows at most one message.
TableCheck check_table(const std::vector<std::string>& lines, const InputParams& params, const TableSettings& table,
                       TableMode mode, TermIntake* intake, Prompter& prompter);

}  // namespace vrx
