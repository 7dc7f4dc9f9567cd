#pragma once
// The intake through which an input document hands its terms to a simplifier while it is
// checked. Two kinds exist: the PI chart / Petrick intake, which keeps per-function term
// lists and checks each finished function for completeness, and the Espresso intake, which
// collects (input text, output text) pairs and refuses 0-terms of Terms documents.

#include <cstdint>
#include <string>

#include "terms/term_list_kind.h"

namespace vrx {

class Prompter;

enum class TermSide { Input, Output };


// The term intake fields: filled one side at a time by read_term_token.
struct TermFields {
    std::string input_text;   // one character per variable, first variable first
    std::string output_text;  // one character per function, first function first
    std::uint32_t input_value = 0;
    std::uint32_t output_value = 0;  // bit m - 1 - k is function k when outputs are bits
    bool outputs_as_text = false;    // the outputs are output_text (0, 1, -), not output_value
};

struct IntakeSetup {
    int functions = 1;      // m, 1..32
    int variables = 1;      // n, 1..32
    char format = '0';      // number format code of the document
    int document_kind = 1;  // 1 Terms, 2 Equations, 3 Truth Table, 4 PLA Table, 5 State Table, 8 KMAP
    int state_variables = 0;  // PLA tables made from state machines
    char rest = '0';        // truth tables: value of unlisted rows, '0', '1' or '2' (don't care)
};

class TermIntake {
public:
    enum class Kind { PiChart, Espresso };

    virtual ~TermIntake() = default;
    virtual Kind kind() const = 0;

    // Takes the document's counts and format before any term; false when the run cannot start.
    virtual bool begin(const IntakeSetup& setup) = 0;

    // PI chart / Petrick: a new function of a numeric-format document begins (clears the
    // duplicate-minterm table).
    virtual void begin_function() {}
    // PI chart / Petrick: adds the current term (fields) to one list of one function; a
    // duplicate or conflicting term is refused after its message was shown: false.
    virtual bool add_term(int /*function*/, TermListKind /*list*/, Prompter& /*prompter*/) { return true; }
    // PI chart / Petrick: adds the current term to every function, to the list that the
    // function's output character ('1', '0', '-') or output bit (set / clear) names; false
    // after the refusal's message was shown.
    virtual bool add_to_all_functions(Prompter& /*prompter*/) { return true; }
    // PI chart / Petrick: true when the function's lists are not all non-empty, or together
    // cover every minterm.
    virtual bool function_complete(int /*function*/) const { return true; }

    // Espresso: puts the pair at the front of the term list and counts it.
    virtual void add_pair(const std::string& /*input_text*/, const std::string& /*output_text*/) {}

    TermFields fields;
};

}  // namespace vrx
