#pragma once
// Berkeley PLA files, the interchange format of two-level minimizers: reading them as found
// in real files, and writing a cover back.
//
// Accepted: .i, .o, .p (optional, not checked), .ilb and .ob (a line that names fewer
// variables than declared is taken as it stands, the rest named by default), .type f, fd, fr
// or fdr (fd when absent), .e or .end (optional), '#' comments (also at the end of a row),
// blank lines. A row is the .i + .o significant characters of one or more lines, blanks,
// tabs and '|' skipped, so the split between inputs and outputs need not be at a blank.
// Inputs: '0', '1', '-' or '2' (don't care). Outputs: '1' or '4' on-set; '-' or '2'
// don't-care; '0' or '~' not in this output, except that under fr and fdr '0' (and '3') is
// the off-set.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "terms/cover.h"

namespace vrx {

enum class PlaType { F, FD, FR, FDR };

struct BerkeleyPla {
    int inputs = 0;
    int outputs = 0;
    PlaType type = PlaType::FD;
    // Complete lists (default names "X1".., "Z1".. where the file gave none); the flags tell
    // whether the file had a .ilb / .ob line.
    std::vector<std::string> input_names;
    std::vector<std::string> output_names;
    bool input_names_given = false;
    bool output_names_given = false;
    // The rows as covers: on-set F, don't-care set D and off-set R as the file gives them
    // (in file order; a row enters a cover only with a non-empty outputs word there).
    Cover on;
    Cover dont_care;
    Cover off;

    bool has_off_set() const { return type == PlaType::FR || type == PlaType::FDR; }
};

// The pieces of the file's text that every reader of the format shares.
namespace pla_text {
// The blank-separated words of a line.
std::vector<std::string> words(std::string_view text);
// The number of a ".i 4"-style line: exactly one unsigned decimal after the key.
std::optional<int> count(const std::vector<std::string>& words);
// Characters a row may hold between its significant ones.
inline bool is_separator(char c) { return c == ' ' || c == '\t' || c == '|' || c == '\r'; }
// The type named after .type (f, fd, fr, fdr).
std::optional<PlaType> type_of(std::string_view name);

// Hands each line of the text and its number to `line` (a bool(std::string_view, int)), the
// '#' comment cut off, until `line` answers false or `ended` (set by .e) turns true. False
// when `line` did.
template <class Line>
bool for_each_line(std::string_view text, const bool& ended, Line line)
{
    int number = 0;
    std::size_t start = 0;
    while (start <= text.size() && !ended) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view content = text.substr(start, end - start);
        if (const auto hash = content.find('#'); hash != std::string_view::npos)
            content = content.substr(0, hash);
        if (!line(content, ++number))
            return false;
        start = end + 1;
    }
    return true;
}

// The keywords every reader takes alike, once .i, .o, .ilb and .ob are dealt with: .p (its
// count checked, not used), .type, .e and .end; any other is not supported. The problem when
// the keyword is refused.
std::optional<std::string> other_keyword(const std::vector<std::string>& words, PlaType& type, bool& ended);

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
}  // namespace pla_text

inline constexpr int kPlaLimit = 32;

struct PlaReadResult {
    std::optional<BerkeleyPla> pla;
    std::string error;  // the message when there is no PLA
};

PlaReadResult read_berkeley_pla(std::string_view text);

// The cover as a PLA of type f: .i, .o, .ilb and .ob when the source had them, .p, one row
// per cube (inputs, a blank, outputs as '1' and '0'), .e. LF line ends. With a non-empty
// don't-care cover the PLA is of type fd and its rows follow, with '-' for their outputs.
std::string write_berkeley_pla(const BerkeleyPla& header, const Cover& f, const Cover& d = {});

// A row's output part with '-' in place of '1': how a don't-care cube is written.
std::string dont_care_output_text(const Cube& cube, int outputs);

}  // namespace vrx
