#pragma once
// The text of an output window and its writing primitives, without the window: the report
// writers append to it, the output window shows it, and the JEDEC maker reads the last
// equation and the recorded Sum-of-Products solutions back.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "terms/term_list.h"

namespace vrx {

class Prompter;

// A Sum-of-Products solution recorded for the PAL fitter.
struct EquationRecord {
    TermList terms;                 // the solution's products in solution order
    int term_count = 0;
    int function = 0;               // function index of the run
    bool name_is_input = false;     // the function's name is also an input variable's name
};

// The counts of the last Sum-of-Products run, recorded with the solutions.
struct EquationCounts {
    int functions = 0;
    int inputs = 0;  // input variables without the state variables
    int state_variables = 0;
    friend bool operator==(const EquationCounts&, const EquationCounts&) = default;
};

class OutputText {
public:
    static constexpr int kEquationSlots = 10;

    OutputText() = default;
    explicit OutputText(std::string text) : text_(std::move(text)), caret_(text_.size()), anchor_(text_.size()) {}

    // Puts the caret after the last character (no_scroll only matters to a window showing it).
    void move_to_end(bool no_scroll = false);
    // Replaces the current selection by the text; after move_to_end this appends.
    void append(std::string_view text);
    // As append for the first `length` characters of the text.
    void write(std::string_view text, std::size_t length);
    // Selects the last character and answers it as a one-character text (empty text: "").
    std::string last_char(bool no_scroll = false);
    // The last equation of the text, for the JEDEC maker; shows a message when there is none.
    std::string get_equation(Prompter& prompter) const;

    const std::string& text() const { return text_; }
    bool empty() const { return text_.empty(); }
    void clear();

    // Results recorded by the last Sum-of-Products simplification (slots 0..9).
    void record_equation(int slot, EquationRecord record);
    const std::optional<EquationRecord>& equation(int slot) const;
    void record_counts(const EquationCounts& counts) { counts_ = counts; }
    const std::optional<EquationCounts>& counts() const { return counts_; }
    void clear_records();

private:
    std::string text_;
    std::size_t caret_ = 0;   // selection end
    std::size_t anchor_ = 0;  // selection start
    std::array<std::optional<EquationRecord>, kEquationSlots> equations_;
    std::optional<EquationCounts> counts_;
};

}  // namespace vrx
