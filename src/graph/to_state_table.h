#pragma once
// Convert to State Table: the checks a state graph must pass and the building of the state
// table's columns and rows from it. The building works on a snapshot of the graph taken after
// the element check (GraphMachine); the checks report the element at fault by its position
// (state, arc, label) so the window can show it. The same building, with '#' for cells no label
// covers, feeds the Partial Graph Checker.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/names.h"
#include "sequential/kiss2.h"
#include "sequential/table_setup.h"

namespace vrx {

class Prompter;

// Fixed texts of the conversion (the numbered ones are in graph_messages.h).
namespace conversion_msg {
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
// A place with an arc and label -1 is the arc's label list; with kWholeArc, the arc itself.
struct GraphPlace {
    static constexpr int kWholeArc = -2;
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
    // The element check shows the state or label it refuses in blue while its message is up.
    virtual void highlight(GraphPlace /*element*/) {}
    virtual void clear_highlight() {}
};

// Shows a message with the element it is about highlighted meanwhile.
void ShowAbout(Prompter& prompter, ConversionView& view, GraphPlace place, std::string_view text);

// What the conversions would refuse besides the label conflict and element checks: a dangling
// arc ("Dangling arc !", the arc highlighted) or two labels of one state that take the same
// input ("Arc label conflict !", the label editor of the later arc opened). Check Syntax runs it.
bool ConversionRefusals(const GraphMachine& graph, Prompter& prompter, ConversionView& view);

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
    std::vector<StateRename> renamed;  // the states the table names otherwise than the graph
};

// The rows in state order, each state under its name, or under a fresh one where a table could
// not hold its name (a graph only forbids '-'); '-' (conversion) or '#' (checking) in the cells no label covers. In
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

// The new state table window ("_T"), set up as a table converted from a graph is; renamed states
// keep their graph names in the table's names comment, as a KISS2 import keeps them. Columns of
// single combinations keep the default headings when they are the first combinations in order
// (0, 1, 2, ...); otherwise, as for cube columns, the table gets them as entered headings, since
// default headings would name other combinations.
NewTableWindow ConvertedTable(const GraphMachine& graph, const GraphColumns& columns, const GraphRows& rows,
                              const GraphTableSettings& settings);

// The machine the graph describes, for stepping: per state its labels' input cubes in order,
// each going to the arc's destination (the arc's index as the transition's source). Labels of
// a state that overlap leave the machine undetermined: "Arc label conflict !" with the label
// editor of the later arc, and none.
std::optional<StepMachine> GraphStepMachine(const GraphMachine& graph, Prompter& prompter, ConversionView& view);

// ---- on the graph document itself

class StateGraph;
struct GraphParams;

// What the conversion works on, read from the graph.
GraphMachine SnapshotGraph(const StateGraph& graph, const GraphParams& params);

// The element check: the reset state has an arc, every state and every label of a labelled arc
// passes its check (which rebuilds the labels' cubes). The first refusal is shown, its element
// highlighted meanwhile.
bool ElementCheck(StateGraph& graph, const GraphParams& params, Prompter& prompter, ConversionView& view);

// The label conflict check and the element check, then the snapshot; none after a message.
std::optional<GraphMachine> CheckedGraph(StateGraph& graph, const GraphParams& params, Prompter& prompter,
                                         ConversionView& view);

// Row building's state assignment applied to the graph window: default codes when the
// assignment is the default one or has no codes (the state-variable names follow the count).
ConversionCodes ApplyConversionAssignment(GraphParams& params, int states);

// Dialog 300 ("CONVERSION OPTIONS:"): the column mode chosen, none on Cancel.
using ColumnChoice = std::function<std::optional<ColumnMode>()>;

struct TableConversion {
    std::optional<NewTableWindow> window;
    bool cancelled = false;  // Cancel in dialog 300: nothing made, nothing said
};

// Convert to State Table (32794): checks, dialog 300, columns, rows, the new table window
// titled after the graph document ("_T"). A failure beeps after its message.
TableConversion ConvertStateGraphToTable(StateGraph& graph, GraphParams& params, std::string_view title,
                                         const ColumnChoice& chooseColumns, Prompter& prompter, ConversionView& view);

// The settings of the table the Partial Graph Checker converts (the assignment applied).
GraphTableSettings CheckingSettings(GraphParams& params, std::string_view title, int states);

// The machine of the checked graph for stepping; none after a message.
std::optional<StepMachine> StateGraphStepMachine(StateGraph& graph, const GraphParams& params, Prompter& prompter,
                                                 ConversionView& view);

}  // namespace vrx
