/*
 * Writes graded rows as CSV, as an aligned text table and as a one-line summary. Both the CSV and
 * the table take their cells from the same five-column conversion, in the order of the header, so
 * a new column must be added to both the conversion and the header.
 */
#include "grade/grade_table.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace vrx::grade {

namespace {

std::string csv_field(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    // The field a "b" becomes "a ""b""" with the enclosing quotes.
    for (char ch : text) quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    return quoted + "\"";
}

std::array<std::string, 5> fields(const GradeRow& row) {
    return {row.file, row.kind.empty() ? std::string("-") : row.kind, std::string(verdict_name(row.verdict)), row.detail,
            seconds_text(row.seconds)};
}

constexpr std::array<std::string_view, 5> kHeader{"file", "kind", "verdict", "detail", "seconds"};

// Display width of UTF-8 text: one column per character.
std::size_t width(std::string_view text) {
    // Continuation bytes of UTF-8 have the form 10xxxxxx and are not counted, so a letter stored
    // as C3 A9 is one column wide, not two.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; }));
}

}  // namespace

std::string seconds_text(double seconds) {
    char buffer[32];
    // to_chars writes no terminating null, so result.ptr gives the end of the text: 1.5 becomes
    // 1.500.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed, 3);
    return std::string(buffer, result.ptr);
}

std::string csv_text(const std::vector<GradeRow>& rows) {
    std::string text = "\xEF\xBB\xBF";
    auto record = [&text](const auto& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) text += (i == 0 ? "" : ",") + csv_field(cells[i]);
        text += "\r\n";
    };
    record(kHeader);
    for (const GradeRow& row : rows) record(fields(row));
    return text;
}

std::string table_text(const std::vector<GradeRow>& rows) {
    std::array<std::size_t, 5> widths{};
    for (std::size_t i = 0; i < kHeader.size(); ++i) widths[i] = kHeader[i].size();
    // The widths need a full pass before the first line is written; they also keep the unsigned
    // subtraction in the padding from going below zero.
    for (const GradeRow& row : rows) {
        const auto cells = fields(row);
        for (std::size_t i = 0; i < cells.size(); ++i) widths[i] = std::max(widths[i], width(cells[i]));
    }
    std::string text;
    auto line = [&](const auto& cells) {
        std::string out;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            out += cells[i];
            // In a column 10 wide a cell of 4 characters is followed by 6 + 2 blanks; the last
            // column gets none.
            if (i + 1 < cells.size()) out += std::string(widths[i] - width(cells[i]) + 2, ' ');
        }
        while (!out.empty() && out.back() == ' ') out.pop_back();
        text += out + "\n";
    };
    line(kHeader);
    for (const GradeRow& row : rows) line(fields(row));
    return text + summary_text(rows) + "\n";
}

std::string summary_text(const std::vector<GradeRow>& rows) {
    auto count = [&rows](Verdict verdict) {
        return std::to_string(std::count_if(rows.begin(), rows.end(), [verdict](const GradeRow& r) { return r.verdict == verdict; }));
    };
    return std::to_string(rows.size()) + (rows.size() == 1 ? " submission: " : " submissions: ") + count(Verdict::Correct) +
           " correct, " + count(Verdict::NotMinimal) + " not minimal, " + count(Verdict::Incorrect) + " incorrect, " +
           count(Verdict::NotGraded) + " not graded";
}

}  // namespace vrx::grade
