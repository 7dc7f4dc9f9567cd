#pragma once
// Number formats of terms and the small text helpers every input language shares.
// Checks answer 0 for success or the number of a string-table message.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/input_params.h"
#include "input/term_intake.h"

namespace vrx {

class Prompter;

// Modes of read_term_token: the command number of the caller.
namespace read_mode {
inline constexpr int ValueOnly = 123;           // the value alone, intake fields untouched
inline constexpr int Terms = 32771;
inline constexpr int Tables = 32773;             // truth and PLA tables
inline constexpr int StateTables = 32775;
inline constexpr int PartialGraphChecker = 32784;  // also accepts '#' in binary strings
}  // namespace read_mode

int check_digit(char ch, char format);

struct ValueResult {
    int message = 0;  // 0 on success
    std::uint32_t value = 0;
};
ValueResult text_to_value(std::string_view text, char format, int nbits);

std::string value_to_text(std::uint32_t value, char format, int width);

// Reads one term token into one side of the intake's fields (intake may be null).
// Shows the failure's message and answers false; mode ValueOnly writes the value to *result.
bool read_term_token(TermIntake* intake, std::string_view text, char format, int nbits, TermSide side,
                     int mode, Prompter& prompter, std::uint16_t* result = nullptr);

bool is_valid_assignment(const std::vector<std::uint16_t>& codes, int nbits, Prompter& prompter);

// Removes {comments}; false when the brackets do not balance (comments do not nest).
bool strip_comments(std::string& text);

struct TokenOptions {
    std::size_t expected_length = 0;  // 0: no length check
    bool exact = false;
};
struct Token {
    std::string text;
    char delimiter = 0;   // the delimiter found; 0 when the token ran to the end
    bool length_ok = true;
};
// Takes the next token from text (leading blanks skipped; the text keeps what follows the delimiter).
Token next_token(std::string& text, std::string_view delimiters, TokenOptions options = {});

int count_fields(std::string_view line, std::string_view delimiters, bool count_trailing_tabs);

// 1-based number of the last line that is not empty, blank or a lone {comment}; 0 when none.
int last_content_line(const std::vector<std::string>& lines);

struct Selection {
    std::size_t start = 0;
    std::size_t end = 0;  // one past the last selected character
};
Selection select_token(std::string_view text, std::size_t position, std::string_view delimiters);

// Display width in character cells of a line whose tabs advance to the given tab stops
// (in character cells, ascending; past the last stop tabs advance by the last stop's spacing).
int tab_width(std::string_view line, const std::vector<int>& tab_stops);

// The text without its leading blanks, and without the blanks at both ends (a text of blanks
// only gives an empty one).
std::string_view without_leading_blanks(std::string_view text);
std::string_view without_surrounding_blanks(std::string_view text);

// Splits a body text into lines at CR LF or LF. Lines are kept whole, however long: cutting
// one would change what the text says without a word.
std::vector<std::string> split_lines(std::string_view text);

}  // namespace vrx
