#pragma once
// The one scanner of Berkeley PLA text that every PLA reader shares: lines, '#' comments,
// keywords, names and rows gathered over as many lines as they take. Readers differ only in
// how wide a file may be and in what they build of each row.
//
// Accepted: .i, .o, .p (optional, not checked), .ilb and .ob (the rest of their line), .type
// f, fd, fr or fdr (fd when absent), .e or .end (optional), '#' comments (also at the end of a
// row), blank lines. A row is the .i + .o significant characters of one or more lines,
// blanks, tabs and '|' skipped, so the split between inputs and outputs need not be at a blank.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vrx {

enum class PlaType { F, FD, FR, FDR };

// What the keywords of a file declare.
struct PlaHeader {
    int inputs = 0;
    int outputs = 0;
    PlaType type = PlaType::FD;
    std::vector<std::string> input_names;   // as the .ilb line gives them
    std::vector<std::string> output_names;  // as the .ob line gives them
    int input_names_line = 0;               // where .ilb stood, 0 when the file had none
    int output_names_line = 0;

    int width() const { return inputs + outputs; }
    bool has_off_set() const { return type == PlaType::FR || type == PlaType::FDR; }
    // Types f and fr have no don't-care set: their '-' outputs are dropped.
    bool keeps_dont_cares() const { return type == PlaType::FD || type == PlaType::FDR; }
};

namespace pla_text {
// The blank-separated words of a line.
std::vector<std::string> words(std::string_view text);
// The number of a ".i 4"-style line: exactly one unsigned decimal after the key.
std::optional<int> count(const std::vector<std::string>& words);
// Characters a row may hold between its significant ones.
inline bool is_separator(char c) { return c == ' ' || c == '\t' || c == '|' || c == '\r'; }
// The type named after .type (f, fd, fr, fdr).
std::optional<PlaType> type_of(std::string_view name);
// "PLA file, line N: text".
std::string at_line(int line, const std::string& text);

// A row's significant characters, gathered over as many lines as it takes.
struct RowChars {
    std::string chars;
    int line = 0;  // where the row began

    // Takes the line's characters but the separators; the problem when the row would grow
    // past `width` characters.
    std::optional<std::string> add(std::string_view text, int number, int width);
    bool complete(int width) const { return chars.size() == static_cast<std::size_t>(width); }
    std::string incomplete(int width) const;  // the problem of a row the file leaves unfinished
};

// What a row's character says. Outputs: '1' or '4' on-set, '-' or '2' don't care, under fr and
// fdr '0' or '3' off-set, else '0', '~' or '3' nothing; none for a character that is no value.
enum class InputValue { Zero, One, Free };
enum class OutputValue { On, DontCare, Off, Nothing };
std::optional<InputValue> input_value(char c);
std::optional<OutputValue> output_value(char c, bool offSet);
std::string not_an_input(char c);
std::string not_an_output(char c);

// Hands input(i, InputValue) every input of a complete row and output(k, OutputValue) every
// output; the problem of the first character that is no value.
template <class Input, class Output>
std::optional<std::string> decode_row(const std::string& chars, const PlaHeader& header, Input input, Output output)
{
    for (int i = 0; i < header.inputs; ++i) {
        const char c = chars[static_cast<std::size_t>(i)];
        const std::optional<InputValue> value = input_value(c);
        if (!value)
            return not_an_input(c);
        input(i, *value);
    }
    for (int k = 0; k < header.outputs; ++k) {
        const char c = chars[static_cast<std::size_t>(header.inputs + k)];
        const std::optional<OutputValue> value = output_value(c, header.has_off_set());
        if (!value)
            return not_an_output(c);
        output(k, *value);
    }
    return std::nullopt;
}
}  // namespace pla_text

// How a reader differs from the others.
struct PlaScanRules {
    // The whole message when .i or .o (`key`, on line `line`) declares more than the reader
    // takes; none when the count fits.
    std::function<std::optional<std::string>(const std::string& key, int count, int line)> too_wide;
    // A bare line before anything else of the file is a title and skipped, as the field's
    // minimizers skip it.
    bool title_line = false;
};

// Called with every complete row in file order; the problem (without the line, which the
// scanner adds) stops the scan.
using PlaRowSink = std::function<std::optional<std::string>(const PlaHeader& header, const pla_text::RowChars& row)>;

struct PlaScan {
    std::optional<PlaHeader> header;
    std::string error;  // the message when there is no header
};

// Scans the text, handing each row to `row`; the header once the whole text was read and .i
// and .o were declared.
PlaScan scan_pla(std::string_view text, const PlaScanRules& rules, const PlaRowSink& row);

}  // namespace vrx
