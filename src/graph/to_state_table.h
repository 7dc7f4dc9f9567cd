#pragma once
// Convert to State Table: the checks a state graph must pass and the building of the state
// table's columns and rows from it. The building works on a snapshot of the graph taken after
// the element check (GraphMachine); the checks report the element at fault by its position
// (state, arc, label) so the window can show it. The same building, with '#' for cells no label
// covers, feeds the Partial Graph Checker.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/names.h"

namespace vrx {

class Prompter;

// ---- messages of the conversion
namespace conversion_msg {
inline constexpr std::string_view ColumnsOver32 = "The column number is over 32 and can't be converted to the state table !";  // 1025
inline constexpr std::string_view ResetWithoutArc = "Reset state without outbound arc.";  // 1026
inline constexpr std::string_view DanglingArc = "Dangling arc !";                      // 1027
inline constexpr std::string_view ArcWithoutLabel = "An arc without input label !";     // 1028
inline constexpr std::string_view InputFieldEmpty = "Input field is empty!";            // 1012
inline constexpr std::string_view OutputFieldEmpty = "Output field is empty!";          // 1013
inline constexpr std::string_view QuickConflict = "Arc Label Conflict";
inline constexpr std::string_view RowConflict = "Arc label conflict !";
}  // namespace conversion_msg

inline constexpr int kMaxGraphColumns = 32;

// ---- the snapshot the building works on
struct GraphLabelData {
    std::string inputBits;
    std::string outputBits;
    std::vector<std::string> inputCubes;
};

struct GraphArcData {
    int to = -1;            // destination state, -1 for a dangling arc
    bool hasLabels = false;  // the arc has a label list
    bool labelled = false;
    std::vector<GraphLabelData> labels;
};

struct GraphStateData {
    std::string name;
    std::string outputBits;  // Moore
    std::vector<GraphArcData> arcs;
};

struct GraphMachine {
    int inputCount = 1;
    int outputCount = 1;
    bool moore = false;
    bool binaryLabels = true;
    std::vector<GraphStateData> states;  // the first is the reset state
};

// Where a check found its fault: the window highlights it, or opens the label editor of the arc.
struct GraphPlace {
    int state = -1;
    int arc = -1;
    int label = -1;
};

// What the window does for the checks: show and clear the framed conflicting labels, open the
// label editor of an arc. Defaults do nothing (vrx-cli, tests).
class ConversionView {
public:
    virtual ~ConversionView() = default;
    virtual void show_conflicts(int /*state*/, const std::vector<GraphPlace>& /*labels*/) {}
    virtual void clear_conflicts() {}
    virtual void edit_label(GraphPlace /*arc*/) {}
};

// ---- the label conflict check: the quick test of every state's labels on their input bits.
// An arc without a label list fails at once (1028); a state with conflicting labels shows them
// framed, says "Arc Label Conflict" and the check goes on with the next state.
bool LabelConflictCheck(const GraphMachine& graph, Prompter& prompter, ConversionView& view);

// ---- columns
enum class ColumnMode { Combinations = 0, Cubes = 1 };

struct GraphColumns {
    ColumnMode mode = ColumnMode::Combinations;
    std::vector<std::uint32_t> values;  // per column: value word (a 1 for every '1' and '-')
    std::vector<std::uint32_t> masks;   // per column: care word
};

// The columns of every label cube of every arc in order; none after message 1025.
std::optional<GraphColumns> BuildColumns(const GraphMachine& graph, ColumnMode mode, Prompter& prompter);

// ---- rows
struct GraphRows {
    std::vector<std::string> lines;  // one per state
    int stateNameWidth = 0;
};

// The rows in state order, '-' (conversion) or '#' (checking) in the cells no label covers. In
// combination mode the columns are put into ascending order. None after the failure's message
// (a label conflict opens the label editor of the arc); the columns are then emptied.
std::optional<GraphRows> BuildRows(const GraphMachine& graph, GraphColumns& columns, char fill, Prompter& prompter,
                                   ConversionView& view);

// ---- the state assignment a conversion uses
struct ConversionCodes {
    std::vector<std::uint16_t> codes;
    std::uint16_t stateVarCount = 0;
};
// With the default assignment, or codes that are not one per state: 0, 1, ..., n - 1 on the
// fewest variables that hold them; otherwise the graph's own.
ConversionCodes ConversionAssignment(char defaultAssignment, const std::vector<std::uint16_t>& codes,
                                     std::uint16_t stateVarCount, int states);

}  // namespace vrx

namespace vrx {

struct StepMachine;
struct NewTableWindow;

// What the new state table takes from the graph window besides the rows.
struct GraphTableSettings {
    std::string title;  // the graph document's title
    char namesMode = '0';
    NameList inputNames;
    NameList outputNames;
    char assignmentOption = '1';
    ConversionCodes assignment;
    char stateVarNamesMode = '0';
    NameList stateVarNames;
};

// The new state table window ("_T"), set up as a table converted from a graph is. Columns of
// single combinations keep the default headings when they are the first combinations in order
// (0, 1, 2, ...); otherwise, as for cube columns, the table gets them as entered headings, since
// default headings would name other combinations.
NewTableWindow ConvertedTable(const GraphMachine& graph, const GraphColumns& columns, const GraphRows& rows,
                              const GraphTableSettings& settings);

// The machine the graph describes, for stepping: per state its labels' input cubes in order,
// each going to the arc's destination (the arc's index as the transition's source).
StepMachine GraphStepMachine(const GraphMachine& graph);

}  // namespace vrx
