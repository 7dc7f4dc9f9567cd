#pragma once
// Truth tables as CSV, as spreadsheets and other logic tools write them: a header row of the
// variable names then the function names, and one row per input combination in counting
// order, each cell 0 or 1 (outputs also x or - for a don't care). The number of input columns
// follows from the row count: 2^n rows for n inputs.

#include <optional>
#include <string>
#include <string_view>

#include "app/vlx_document.h"

namespace vrx {

class Prompter;

// Truth tables of at most this many inputs are written (65536 rows).
inline constexpr int kCsvMaxInputs = 16;

// The CSV of a truth table document (LF line ends); none after the check's or the size's
// message was shown.
std::optional<std::string> write_csv_truth_table(const VlxDocument& doc, Prompter& prompter);

struct CsvReading {
    std::optional<VlxDocument> document;  // a truth table: binary rows, every combination listed
    std::string error;                    // "line L: ..."
};
CsvReading read_csv_truth_table(std::string_view text);

}  // namespace vrx
