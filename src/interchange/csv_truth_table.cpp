/*
 * Converts between truth table documents and CSV text with a header row and one line per input
 * combination. Writing runs the document through its usual check, which collects the rows, and
 * then expands them over all combinations. Reading works out the number of inputs from the number
 * of rows, since the CSV does not mark where inputs end and functions begin. It then checks names
 * and cells and sorts the rows by input combination before building the document.
 */
#include "interchange/csv_truth_table.h"

#include <sstream>

#include "app/document_check.h"
#include "base/prompter.h"
#include "input/input_lib.h"
#include "input/term_intake.h"
#include "interchange/table_document.h"

namespace vrx {

namespace {

// Takes every row of the table as (input text, output text), as the Espresso intake does.
class RowCollector final : public TermIntake {
public:
    Kind kind() const override { return Kind::Espresso; }
    bool begin(const IntakeSetup&) override { return true; }
    void add_pair(const std::string& input, const std::string& output) override { rows.push_back({input, output}); }

    // `input` has one character per variable and `output` one per function; the writer indexes
    // both by position without testing their lengths.
    struct Row {
        std::string input, output;
    };
    std::vector<Row> rows;
};

// Whether a row's input part matches combination x, with the first character standing for the
// highest of the n bits. For n = 3, "1-0" matches 6 (110) but not 7 (111), whose last bit differs.
bool covers(const std::string& input, std::uint32_t x, int n) {
    for (int i = 0; i < n; ++i) {
        const char ch = input[static_cast<std::size_t>(i)];
        if (ch != '-' && (ch == '1') != (((x >> (n - 1 - i)) & 1u) != 0)) return false;
    }
    return true;
}

// A cell as a CSV field: quoted when it holds a separator, quote or line break.
std::string field(const std::string& text) {
    // The semicolon counts as well, because `fields` splits at it just as at a comma.
    if (text.find_first_of(",;\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char ch : text) quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    return quoted + "\"";
}

// The fields of one CSV line (quotes as RFC 4180 has them); none when a quote is not closed.
std::optional<std::vector<std::string>> fields(const std::string& line) {
    // Starts with one empty cell, so `back()` is valid from the first character and the result has
    // at least one field.
    std::vector<std::string> cells{std::string()};
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char ch = line[i];
        if (quoted) {
            if (ch != '"') cells.back() += ch;
            else if (i + 1 < line.size() && line[i + 1] == '"') cells.back() += '"', ++i;
            else quoted = false;
        } else if (ch == '"') {
            // A quote may open in the middle of a cell too; separators up to the closing quote are
            // then ordinary text.
            quoted = true;
        } else if (ch == ',' || ch == ';') {
            cells.emplace_back();
        } else {
            cells.back() += ch;
        }
    }
    if (quoted) return std::nullopt;
    for (std::string& cell : cells) {
        // Trims blanks so that " 1 " reads as 1. A cell of blanks alone has no first character to
        // keep and becomes empty, which the test for npos handles.
        const auto first = cell.find_first_not_of(" \t");
        const auto last = cell.find_last_not_of(" \t");
        cell = first == std::string::npos ? std::string() : cell.substr(first, last - first + 1);
    }
    return cells;
}

std::string at(int line, const std::string& text) { return "line " + std::to_string(line) + ": " + text; }

}  // namespace

std::optional<std::string> write_csv_truth_table(const VlxDocument& doc, Prompter& prompter) {
    if (doc.kind() != DocKind::TruthTable) {
        prompter.show("Only a truth table can be written as a CSV truth table.");
        return std::nullopt;
    }
    const int n = doc.params.variables;
    const int m = doc.params.functions;
    // The output doubles with each variable, and the shift that bounds the row loop needs a small
    // n.
    if (n > kCsvMaxInputs) {
        prompter.show("A CSV truth table lists every input combination; at most " + std::to_string(kCsvMaxInputs) +
                      " input variables can be written.");
        return std::nullopt;
    }
    RowCollector rows;
    // The check hands its rows to the collector as it goes, so `rows` is usable only after it
    // succeeds.
    if (!check_document(doc, &rows, prompter, TableMode::Simplification)) return std::nullopt;
    const char rest = table_settings(doc).rest;
    // What a combination gets when no row lists it: 1 or x if the table's setting for the
    // remaining rows says so, otherwise 0.
    const char unlisted = rest == remaining_rows::OneTerms ? '1' : rest == remaining_rows::DontCares ? 'x' : '0';

    const CNames names = document_names(doc);
    std::string text;
    const NameList& inputs = names.names(names_list::Variables);
    const NameList& functions = names.names(names_list::Functions);
    for (int i = 0; i < n + m; ++i)
        text += (i == 0 ? "" : ",") + field(i < n ? inputs[static_cast<std::size_t>(i)] : functions[static_cast<std::size_t>(i - n)]);
    text += "\n";
    for (std::uint32_t x = 0; x < (std::uint32_t{1} << n); ++x) {
        const std::string combination = value_to_text(x, format_code::Binary, n);
        // Each input bit brings its trailing comma, so the function values after it need commas
        // only between themselves.
        for (char bit : combination) text += std::string(1, bit) + ",";
        std::string values(static_cast<std::size_t>(m), unlisted);
        // The first row that lists the combination gives its values.
        for (auto row = rows.rows.begin(); row != rows.rows.end(); ++row)
            if (covers(row->input, x, n)) {
                for (int f = 0; f < m; ++f) {
                    const char ch = row->output[static_cast<std::size_t>(f)];
                    // Any character other than 0 and 1 is written as x.
                    values[static_cast<std::size_t>(f)] = ch == '1' ? '1' : ch == '0' ? '0' : 'x';
                }
                // Without this a later row that also matches would overwrite the values.
                break;
            }
        for (int f = 0; f < m; ++f) text += std::string(f == 0 ? "" : ",") + values[static_cast<std::size_t>(f)];
        text += "\n";
    }
    return text;
}

CsvReading read_csv_truth_table(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::vector<std::string> header;
    std::vector<std::pair<int, std::vector<std::string>>> rows;
    int line = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++line;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        // Blank lines are skipped but still counted, so messages keep the line numbers of the
        // file.
        if (raw.find_first_not_of(" \t") == std::string::npos) continue;
        auto cells = fields(raw);
        if (!cells) return {std::nullopt, at(line, "a quoted field is not closed")};
        // The first line that is not blank is the header. It has at least one cell, so `header` is
        // no longer empty afterwards and later lines are taken as rows.
        if (header.empty()) {
            header = std::move(*cells);
            for (std::size_t i = 0; i < header.size(); ++i)
                if (header[i].empty()) return {std::nullopt, at(line, "column " + std::to_string(i + 1) + " has no name")};
            continue;
        }
        // Equal widths let the code below index each row by the header's columns without further
        // tests.
        if (cells->size() != header.size())
            return {std::nullopt, at(line, "the row has " + std::to_string(cells->size()) + " fields, the header " +
                                               std::to_string(header.size()))};
        rows.emplace_back(line, std::move(*cells));
    }
    if (header.empty()) return {std::nullopt, "line 1: the CSV has no header row"};

    // The smallest n with 2^n at least the number of rows, found by the loop below. 8 rows give 3
    // inputs, so 5 columns leave 2 functions; 6 rows also give 3, but 8 is not 6 and the table is
    // refused.
    int n = 0;
    while (n < 32 && (std::size_t{1} << n) < rows.size()) ++n;
    if (rows.empty() || (std::size_t{1} << n) != rows.size())
        return {std::nullopt, "line " + std::to_string(line) + ": a truth table has one row per input combination (2, 4, 8, ... rows); this one has " +
                                  std::to_string(rows.size())};
    const int m = static_cast<int>(header.size()) - n;
    if (n > kCsvMaxInputs)
        return {std::nullopt, "line " + std::to_string(line) + ": at most " + std::to_string(kCsvMaxInputs) +
                                  " inputs (" + std::to_string(1 << kCsvMaxInputs) + " rows) can be read"};
    // A single data row passes the power-of-two test with n = 0 and is refused here, as is a
    // header too short for its rows, where m is zero or negative.
    if (n < 1 || m < 1 || m > 32)
        return {std::nullopt, "line 1: " + std::to_string(rows.size()) + " rows make " + std::to_string(n) +
                                  " inputs, which leaves " + std::to_string(m) + " of the " +
                                  std::to_string(header.size()) + " columns for functions (1 to 32 are needed)"};

    if (auto name = name_with_control_character(header, {}))
        return {std::nullopt, "line 1: the name '" + *name + "' holds a control character"};
    for (int i = 1; i < static_cast<int>(header.size()); ++i) {
        // A function may therefore share its name with an input, but not with another function.
        const int first = i < n ? 0 : n;  // inputs and functions are named apart
        for (int j = first; j < i; ++j)
            if (header[static_cast<std::size_t>(j)] == header[static_cast<std::size_t>(i)])
                return {std::nullopt, "line 1: column " + std::to_string(i + 1) + " repeats the name '" +
                                          header[static_cast<std::size_t>(i)] + "'"};
    }

    // Both vectors are indexed by the combination. It has n bits and there are exactly 2^n rows,
    // so it stays in range.
    std::vector<bool> seen(rows.size(), false);
    std::vector<std::string> outputs(rows.size());
    for (const auto& [number, cells] : rows) {
        std::uint32_t x = 0;
        for (int i = 0; i < n; ++i) {
            const std::string& cell = cells[static_cast<std::size_t>(i)];
            if (cell != "0" && cell != "1")
                return {std::nullopt, at(number, "input " + header[static_cast<std::size_t>(i)] + " must be 0 or 1, not '" + cell + "'")};
            // The first column ends up as the highest bit: cells 1, 0, 1 build 1, 2 and then 5.
            x = x << 1 | (cell == "1" ? 1u : 0u);
        }
        // With exactly 2^n rows, the absence of duplicates also proves that no combination is
        // missing, so no separate test for gaps is needed.
        if (seen[x]) return {std::nullopt, at(number, "the input combination " + value_to_text(x, format_code::Binary, n) + " is listed twice")};
        seen[x] = true;
        std::string values;
        for (int f = 0; f < m; ++f) {
            const std::string& cell = cells[static_cast<std::size_t>(n + f)];
            if (cell == "0" || cell == "1") values += cell;
            else if (cell == "x" || cell == "X" || cell == "-") values += '-';
            else return {std::nullopt, at(number, "function " + header[static_cast<std::size_t>(n + f)] + " must be 0, 1, x or -, not '" + cell + "'")};
        }
        // Stored under the combination and not the line, so the CSV may list its rows in any
        // order.
        outputs[x] = std::move(values);
    }

    std::string body;
    // Writes the rows in ascending order of the combination, whatever order they were read in.
    for (std::uint32_t x = 0; x < rows.size(); ++x) body += value_to_text(x, format_code::Binary, n) + "  " + outputs[x] + "\r\n";
    VlxDocument doc = binary_table_document(DocKind::TruthTable, NameList(header.begin(), header.begin() + n),
                                            NameList(header.begin() + n, header.end()), std::move(body));
    return {std::move(doc), {}};
}

}  // namespace vrx
