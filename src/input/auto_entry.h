#pragma once
// The automatic entry mode of a new truth table (input format '4', straight binary order):
// the table writes each row's label, the row number in binary followed by two blanks, and
// the user types only the function values. The mode ends after the last row's values, on a
// line feed once every label is written, on F12, or when the table is saved; the input
// format then becomes binary and "End of Auto-input" is shown.
//
// The edit view enters every typed character itself (a line feed anywhere starts a new
// line); this machine says what to write after it and when the mode is over.

#include <cstdint>
#include <string>

namespace vrx {

class Prompter;

inline constexpr char kEndOfAutoInput[] = "End of Auto-input";

// Where the caret stands when a character is typed (before the character is entered).
struct TypingPlace {
    int line = 0;                 // 0-based line of the caret
    std::size_t line_length = 0;  // characters of that line
    bool at_text_end = false;     // the caret is at the end of the whole text
};

struct AutoEntryStep {
    std::string insert_after;  // text to write after the typed character (a row label)
    bool ended = false;        // the mode ended with this character: the input format is now binary
};

class AutoEntry {
public:
    AutoEntry(int variables, int functions);

    // The first row's label, written as soon as the table is created.
    std::string start();

    // A character typed in the mode ('\n' or '\r' for Enter).
    AutoEntryStep typed(char ch, const TypingPlace& place, Prompter& prompter);

    // F12, or saving the table: ends the mode at once.
    void finish(Prompter& prompter);

    bool active() const { return active_; }
    std::uint64_t labels_written() const { return labels_; }
    // The label of a row: its number in binary, one digit per variable, and two blanks.
    std::string label(std::uint64_t row) const;

private:
    std::uint64_t row_count() const { return std::uint64_t{1} << variables_; }

    int variables_;
    int functions_;
    std::uint64_t labels_ = 0;
    bool active_ = true;
};

}  // namespace vrx
