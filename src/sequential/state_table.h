#pragma once
// The state table: machine parameters, column headings, the table text and the parsed rows
// that every sequential routine works on. CState is the logic of the state table view; the
// window layer shows its text and calls these operations.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "input/check_result.h"
#include "input/input_lib.h"
#include "input/names.h"

namespace vrx {

class Prompter;
class StopFlag;
class TermIntake;

inline constexpr int kStateTableKind = 5;  // document kind code
inline constexpr int kMaxColumns = 32;
inline constexpr int kMaxTableLines = 511;
inline constexpr int kMaxNameLength = 5;
inline constexpr int kMaxStateVariables = 16;

namespace machine_type {
inline constexpr char Mealy = '0';
inline constexpr char Moore = '1';
}  // namespace machine_type

namespace heading_mode {
inline constexpr char Default = '0';
inline constexpr char Entered = '1';
inline constexpr char Current = '2';
}  // namespace heading_mode

// defaultAssignment: the assignment routine last chosen.
namespace assignment_routine {
inline constexpr char DisplayOrChange = '0';
inline constexpr char DefaultStraightBinary = '1';
inline constexpr char Hide = '2';
}  // namespace assignment_routine

// The command on whose behalf a table is checked; it changes the check slightly.
namespace check_command {
inline constexpr int Plain = 0;  // Check Syntax, State Assignment, Flip-Flop Equations: don't-care warning on
inline constexpr int Solution = 32780;
inline constexpr int Checker = 32783;
inline constexpr int PartialGraphChecker = 32784;  // '#' marks accepted, no formatting
inline constexpr int ConvertToPla = 32795;
inline constexpr int Reduction = 32796;
}  // namespace check_command

// Where the output characters of a row go (see StateRow).
enum class OutputLayout { Packed, ByColumn };

struct StateTableParams {
    std::uint8_t outputCount = 1;  // 0..32
    std::uint8_t inputCount = 1;   // bits to count the columns..32
    char assignmentOption = format_code::Decimal;  // number format of state codes, '0'..'3'
    char namesCode = names_code::Default;
    char machineType = machine_type::Mealy;
    std::uint8_t columnCount = 2;  // 1..32
    std::uint8_t nameLength = 2;   // 1..5
    char headingMode = heading_mode::Default;

    bool moore() const { return machineType == machine_type::Moore; }
    // Output values per row: one per column for Mealy, one for Moore.
    int valueCount() const { return moore() ? 1 : columnCount; }
    friend bool operator==(const StateTableParams&, const StateTableParams&) = default;
};

// Next-state entries that do not name a row.
inline constexpr std::int16_t kDontCareState = -1;
inline constexpr std::int16_t kMarkedState = -2;  // a name with '#' (Partial Graph Checker)

// One parsed row. Output characters are (value, care) bit pairs: '1' (1,1), '0' (0,1), '-' (1,0).
// Packed layout: character k of all the row's values (value by value, first output first) is
// bit k mod 32 of word k div 32. By-column layout: value j is word j, output i in bit i.
struct StateRow {
    StateRow() { next.fill(kDontCareState); }

    std::string name;
    std::array<std::int16_t, kMaxColumns> next;  // row index, kDontCareState or kMarkedState
    std::array<std::uint32_t, kMaxColumns> outValue{};
    std::array<std::uint32_t, kMaxColumns> outCare{};
    std::uint16_t classIndex = 0;  // working fields of state reduction
    std::uint16_t nextClassIndex = 0;
    std::uint32_t specifiedColumns = 0;  // bit j: value j has a '0' or '1' (packed reading)
};

// Output value `value` of a row read with packed outputs: '0', '1' or '-' per output.
std::string PackedOutputText(const StateRow& row, int outputCount, int value);

// What a check hands to a simplifier that reads the table (flip-flop equations).
struct StateTableSink {
    int functions = 0;
    int variables = 0;
    std::uint32_t functionMask = 0;
    std::uint32_t variableMask = 0;
    int columnCount = 0;
    int nameLength = 0;
    char assignmentOption = format_code::Decimal;
    char machineType = machine_type::Mealy;
    char headingMode = heading_mode::Default;
    int stateVariables = 0;
    TermIntake* intake = nullptr;  // receives each output value as its output text
};

// Verdict of CheckStateName.
enum class StateName { Invalid, Plain, DontCare, Marked };

constexpr void SetBit(std::uint32_t& word, int k) { word |= std::uint32_t{1} << k; }
constexpr void ToggleBit(std::uint32_t& word, int k) { word ^= std::uint32_t{1} << k; }
constexpr bool TestBit(std::uint32_t word, int k) { return ((word >> k) & 1u) != 0; }

// Number of state variables needed for n states: ceil(log2 n) from 2 states on, else n.
int min_state_variables(int states);

// Inputs needed to number the columns: 0 for one column, 1 for two, 2 for three or four, ...
constexpr int min_input_count(int columns) {
    int bits = 0;
    while (bits < 32 && (std::uint64_t{1} << bits) < static_cast<std::uint64_t>(columns)) ++bits;
    return bits;
}

// The number of output words a packed row uses: 1 for Moore and for no outputs.
int packed_word_count(const StateTableParams& params);

struct CState {
    CState() = default;
    explicit CState(const StateTableParams& p) : params(p), names(p.inputCount, p.outputCount, 0) {}

    // ---- parameters and headings
    StateTableParams params;
    std::vector<std::uint32_t> headingValues;  // per column: the input combination selecting it
    std::vector<std::uint32_t> headingMasks;   // care bits: 1 = the variable is specified
    CNames names{1, 1, 0};

    // ---- the view: its text (lines separated by "\r\n") and selection
    std::string text;
    Selection selection;

    // ---- the parsed model of the last check
    std::vector<StateRow> rows;

    // ---- state assignment
    std::uint16_t stateCount = 0;
    std::vector<std::uint16_t> stateCodes;
    std::uint16_t stateVarCount = 0;
    std::uint16_t minStateVarCount = 0;
    bool assignmentShown = false;
    char defaultAssignment = assignment_routine::DefaultStraightBinary;
    char stateVarNamesMode = names_code::Default;

    // ---- storage and protection
    bool formatted = false;
    bool isProtected = false;
    std::string password;  // scrambled; empty when not protected
    std::uint32_t reserved = 0;
    char flipFlopType = '0';

    // ---- headings
    void SetDefaultHeadings(int columns, int inputs);
    // No two of the column headings share an input combination.
    bool HeadingsValid() const;
    // Two columns i < j whose flag bits are set have intersecting headings.
    bool HasColumnConflict(std::uint32_t flags) const;
    // The heading of a column in binary, first input first, '-' where unspecified.
    std::string HeadingText(int column) const;

    // ---- rows and assignment
    StateRow CreateRow() const { return StateRow{}; }
    void FreeRows() { rows.clear(); }
    void ResetAssignment(int count);
    void ComputeMinStateVariables() { minStateVarCount = static_cast<std::uint16_t>(min_state_variables(stateCount)); }
    int FindState(std::string_view name) const;

    // ---- the check (two passes, then formatting). Every failure shows its one message.
    CheckResult CheckTable(StateTableSink* sink, OutputLayout layout, int command, Prompter& prompter,
                           StopFlag* stop = nullptr);
    CheckResult ReadRows(StateTableSink* sink, OutputLayout layout, int command, Prompter& prompter);
    CheckResult ResolveNextStates(StateTableSink* sink, int command, Prompter& prompter);
    static StateName CheckStateName(std::string_view name, int command, Prompter& prompter);

    // The output values of a row as written into a table: "\t" and the value per value.
    std::string AppendOutputText(const StateRow& row) const;

    // ---- the text
    void FormatTable();
    // Holds the first line at one field more than the view has tab stops while the caret is on
    // it and it holds no comment.
    void AlignFirstLine();
    // Tab stops of the body and header pane, in characters.
    std::vector<int> TabStops() const;

    // ---- protection: a stored table's password and text are scrambled
    static std::string ScramblePassword(std::string_view password);
    static bool CheckPassword(std::string_view stored, std::string_view entered);
    void ScrambleText();

    // ---- the header pane and the footer pane
    std::string HeaderText() const;
    std::string FooterText() const;
};

}  // namespace vrx
