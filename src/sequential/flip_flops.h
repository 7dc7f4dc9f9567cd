#pragma once
// Flip-flop input functions and output functions of a checked state table: for each state
// variable the inputs of a D, T, SR or JK flip-flop, and for each output its function of the
// inputs and state variables (Mealy) or of the state variables alone (Moore). Each pass lists
// one-terms and zero-terms per function; everything unlisted is a don't-care.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sequential/state_table.h"

namespace vrx {

class Prompter;
class TermIntake;

enum class FlipFlopType : char { D = '0', T = '1', SR = '2', JK = '3' };

// The flipFlopType character of a table ('0'..'3'); anything else reads as D.
FlipFlopType flip_flop_type(char code);

// FLIP-FLOP EQUATIONS OPTIONS dialog 115 as values.
struct FlipFlopDialog {
    char flipFlopType = '0';         // radios 1504..1507
    bool displayAssignment = false;  // radio 1511 "Display Assignment dialog box" (else 1510)
    bool typeRadiosEnabled = true;

    // Opens on the table's type with "Use Current Assignment".
    static FlipFlopDialog ForTable(const CState& table);
    // Clicking an assignment option; the type radios are disabled while the dialog is chosen.
    void ChooseAssignmentOption(bool display);
};

// What OK of dialog 115 leads to.
enum class FlipFlopAction { ShowAssignmentDialog, Simplify };
// OK: with "Use Current Assignment" the table takes the chosen type and the simplification runs.
FlipFlopAction ApplyFlipFlopDialog(CState& table, const FlipFlopDialog& dialog);

// A product term over the pass's variables, the first variable in the highest used bit.
struct PassTerm {
    std::uint32_t data = 0;
    std::uint32_t mask = 0;
    friend bool operator==(const PassTerm&, const PassTerm&) = default;
};

struct PassFunction {
    std::string label;      // "D(Q1)", "K(Q3)", or the output's name
    int properLength = 0;   // what the report aligns on: the state variable's name for flip-flops
    std::vector<PassTerm> ones;   // in the order of entry (each is entered at the front of its list)
    std::vector<PassTerm> zeros;
};

struct StateTablePass {
    enum class Kind { FlipFlop, Output };
    Kind kind = Kind::FlipFlop;
    int variables = 0;  // n + k, or k for Moore outputs
    std::vector<std::string> variableNames;  // in bit order: inputs, then state variables
    std::vector<PassFunction> functions;
};

// State variables of one flip-flop pass, 0-based and inclusive.
struct PassRange {
    int first = 0;
    int last = 0;
    friend bool operator==(const PassRange&, const PassRange&) = default;
};

// D and T: one pass over all k variables. SR and JK: one pass when k <= 8, else Q1..Q8 and then
// Q9..Qk (at most 16 functions a pass).
std::vector<PassRange> FlipFlopPassRanges(FlipFlopType type, int stateVars);

inline constexpr std::string_view kTooManyPassVariables =
    "The input variables and state variables together must not exceed 32.";
// Terms hold at most 32 variables.
bool PassFitsInTerms(const CState& table);

// The term of present state i and next-state column j: the heading's input part above the
// state code, all state variables specified.
PassTerm TransitionTerm(const CState& table, int row, int column);

// The passes below read the rows of the last check (packed outputs) and the table's codes.
StateTablePass FlipFlopPass(const CState& table, FlipFlopType type, PassRange range);
StateTablePass OutputPass(const CState& table);

// The term as text, one character per variable: '1', '0' or '-'.
std::string pass_term_text(const PassTerm& term, int variables);

// Hands every term of the pass to a PI chart / Petrick intake (as term texts); false when the
// intake cannot start or refuses a term (its message shown).
bool FeedPass(const StateTablePass& pass, TermIntake& intake, Prompter& prompter);

}  // namespace vrx
