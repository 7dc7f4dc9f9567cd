/*
 * Converts graphs to state tables and checks each stage, then the whole command. BuildColumns
 * gathers the input columns from the arc labels, BuildRows fills one line of text per state under
 * them, and ConvertedTable makes the new window; BuildRows takes the columns by reference and may
 * reorder or empty them, so they must be read after it. Small graphs from a builder test the
 * stages and their refusals, with recording views noting which arc or label was pointed at. Random
 * machines then go through the full command and must match the same machine typed as a table, both
 * in the checker's report and step by step.
 */
#include "graph/to_state_table.h"

#include <gtest/gtest.h>

#include "support/scripted_prompter.h"

namespace vrx {
namespace {

// A graph of named states; arcs are added with their destination and binary labels "in/out".
struct GraphBuilder {
    // Public so that a test can spoil a finished graph, for example by clearing an arc's
    // hasLabels.
    GraphMachine graph;

    GraphBuilder(int inputs, int outputs, bool moore = false) {
        graph.inputCount = inputs;
        graph.outputCount = outputs;
        graph.moore = moore;
    }
    // Returns the builder so that calls chain. States get their indices in the order of these
    // calls, the first being 0, and arc() refers to them by index.
    GraphBuilder& state(const std::string& name, const std::string& output = "") {
        graph.states.push_back({name, output, {}});
        return *this;
    }
    // Labels "01/1" (Mealy) or "01" (Moore); to = -1 for a dangling arc.
    GraphBuilder& arc(int from, int to, std::vector<std::string> labels) {
        GraphArcData arc;
        arc.to = to;
        // Both flags are set even when the list of labels is empty, so a test that wants an arc
        // without a label list has to clear hasLabels itself.
        arc.hasLabels = arc.labelled = true;
        for (const std::string& text : labels) {
            const auto slash = text.find('/');
            GraphLabelData label;
            // Without a slash find gives npos and substr takes the whole text, so "01" becomes the
            // input bits and the output stays empty, as a Moore label needs.
            label.inputBits = text.substr(0, slash);
            if (slash != std::string::npos) label.outputBits = text.substr(slash + 1);
            label.inputCubes = {label.inputBits};
            arc.labels.push_back(label);
        }
        // The source state must have been added already, because from indexes the list directly.
        // The destination is just stored, so it may be -1.
        graph.states[static_cast<std::size_t>(from)].arcs.push_back(arc);
        return *this;
    }
};

struct RecordingView final : ConversionView {
    void show_conflicts(int state, const std::vector<GraphPlace>& labels) override {
        shown.push_back(state);
        // Holds the label count of the latest conflict alone, while shown keeps the states of them
        // all.
        framed = labels.size();
    }
    void clear_conflicts() override { ++cleared; }
    void edit_label(GraphPlace arc) override { edited.push_back(arc); }
    std::vector<int> shown;
    std::size_t framed = 0;
    int cleared = 0;
    std::vector<GraphPlace> edited;
};

// Runs the two stages as a conversion would. A refusal by either one comes back as nullopt, with
// its message left in the prompter.
std::optional<GraphRows> rows_of(const GraphMachine& graph, ColumnMode mode, char fill, test::ScriptedPrompter& prompter,
                                 RecordingView& view, GraphColumns* out = nullptr) {
    std::optional<GraphColumns> columns = BuildColumns(graph, mode, prompter);
    if (!columns) return std::nullopt;
    std::optional<GraphRows> rows = BuildRows(graph, *columns, fill, prompter, view);
    // Copied after BuildRows and even when it refuses, so a test sees the order or the emptying it
    // left behind. If BuildColumns refuses, out is not touched.
    if (out) *out = *columns;
    return rows;
}

TEST(LabelConflictCheck, SharedCareBitsPassTheQuickCheckButNotTheRows) {
    // 0- and 01 share a specified variable and differ in care: the quick check lets them pass,
    // the rows of cube columns find the overlap and open the second arc's label editor.
    GraphBuilder b(2, 1);
    b.state("S0").state("S1").arc(0, 1, {"0-/1"}).arc(0, 0, {"01/0"}).arc(1, 0, {"--/0"});
    test::ScriptedPrompter prompter;
    RecordingView view;
    EXPECT_TRUE(LabelConflictCheck(b.graph, prompter, view));
    EXPECT_TRUE(prompter.prompts.empty());

    GraphColumns columns;
    // 0- covers 00 and 01, so input 01 would lead to both S1 and S0.
    EXPECT_FALSE(rows_of(b.graph, ColumnMode::Cubes, '-', prompter, view, &columns));
    EXPECT_EQ(prompter.only_text(), "Arc label conflict !");
    ASSERT_EQ(view.edited.size(), 1u);
    EXPECT_EQ(view.edited[0].state, 0);
    EXPECT_EQ(view.edited[0].arc, 1);
    // The view goes to BuildRows alone, so the opened editor shows that the refusal came from
    // there. It also empties the columns, leaving no half-built table to use.
    EXPECT_TRUE(columns.values.empty());
}

TEST(LabelConflictCheck, LabelsWithoutASharedVariableOrAlikeConflict) {
    GraphBuilder b(2, 1);
    // In S0, 0- fixes the first variable and -1 the second, so both match 01. In S1 one arc
    // carries 11 twice with different outputs, a conflict within a single arc.
    b.state("S0").state("S1").arc(0, 1, {"0-/1"}).arc(0, 0, {"-1/0"}).arc(1, 0, {"11/0", "11/1"});
    test::ScriptedPrompter prompter;
    RecordingView view;
    EXPECT_FALSE(LabelConflictCheck(b.graph, prompter, view));
    // Both states are reported, one message each, each framed and cleared.
    EXPECT_EQ(prompter.texts(), (std::vector<std::string>{"Arc Label Conflict", "Arc Label Conflict"}));
    EXPECT_EQ(view.shown, (std::vector<int>{0, 1}));
    EXPECT_EQ(view.cleared, 2);
}

TEST(LabelConflictCheck, ArcWithoutLabelListFailsAtOnce) {
    GraphBuilder b(1, 1);
    b.state("S0").state("S1").arc(0, 1, {"0/1"}).arc(1, 0, {});
    // An empty label list is not the same as none: it is this flag that brings the message.
    b.graph.states[1].arcs[0].hasLabels = false;
    test::ScriptedPrompter prompter;
    RecordingView view;
    EXPECT_FALSE(LabelConflictCheck(b.graph, prompter, view));
    EXPECT_EQ(prompter.only_text(), "An arc without input label !");
}

TEST(BuildColumns, CombinationsOfACubeLeftmostDashFastest) {
    GraphBuilder b(3, 1);
    b.state("S0").arc(0, 0, {"-0-/1"});
    test::ScriptedPrompter prompter;
    std::optional<GraphColumns> columns = BuildColumns(b.graph, ColumnMode::Combinations, prompter);
    ASSERT_TRUE(columns);
    // The first variable is the highest bit. The fixed middle bit stays 0 while the left dash
    // counts 000, 100 before the right one moves on to 001, 101.
    EXPECT_EQ(columns->values, (std::vector<std::uint32_t>{0b000, 0b100, 0b001, 0b101}));
    // Combinations leave no variable open, so all three bits are cared for in all four columns.
    EXPECT_EQ(columns->masks, (std::vector<std::uint32_t>(4, 0b111)));

    RecordingView view;
    // BuildRows sorts the columns it was given, which moves 001 ahead of 100. Headings taken from
    // the columns before this call could be in the wrong order.
    std::optional<GraphRows> rows = BuildRows(b.graph, *columns, '-', prompter, view);
    ASSERT_TRUE(rows);
    EXPECT_EQ(columns->values, (std::vector<std::uint32_t>{0b000, 0b001, 0b100, 0b101}));  // ascending in the table
    // The row is the state's name, four next states, four outputs and three closing tabs.
    EXPECT_EQ(rows->lines, (std::vector<std::string>{"S0\tS0\tS0\tS0\tS0\t1\t1\t1\t1\t\t\t"}));
}

TEST(BuildColumns, MoreThan32ColumnsAreRefused) {
    test::ScriptedPrompter prompter;
    GraphBuilder six(6, 1);
    // Six dashes stand for 2^6 = 64 combinations, twice the limit.
    six.state("S0").arc(0, 0, {"------/1"});
    EXPECT_FALSE(BuildColumns(six.graph, ColumnMode::Combinations, prompter));
    EXPECT_EQ(prompter.only_text(), "The column number is over 32 and can't be converted to the state table !");

    // Five dashes are exactly 32 columns; cube mode takes the cube as one column.
    GraphBuilder five(6, 1);
    // One fixed bit leaves five dashes, 2^5 = 32 columns: the limit itself is still accepted.
    five.state("S0").arc(0, 0, {"0-----/1"});
    std::optional<GraphColumns> columns = BuildColumns(five.graph, ColumnMode::Combinations, prompter);
    ASSERT_TRUE(columns);
    EXPECT_EQ(columns->values.size(), 32u);
    EXPECT_EQ(BuildColumns(six.graph, ColumnMode::Cubes, prompter)->values.size(), 1u);
}

TEST(BuildRows, UncoveredCellsHoldTheFillCharacter) {
    GraphBuilder b(1, 2);
    // S1 has no arc for input 1, which leaves one cell of the table open.
    b.state("S0").state("S1").arc(0, 1, {"0/01"}).arc(0, 0, {"1/10"}).arc(1, 0, {"0/11"});
    // The fill stands once for the missing next state and once per output bit, so two outputs give
    // two fill characters.
    for (const auto& [fill, row] : {std::pair{'-', "S1\tS0\t-\t11\t--\t\t\t"}, std::pair{'#', "S1\tS0\t#\t11\t##\t\t\t"}}) {
        test::ScriptedPrompter prompter;
        RecordingView view;
        std::optional<GraphRows> rows = rows_of(b.graph, ColumnMode::Combinations, fill, prompter, view);
        ASSERT_TRUE(rows);
        EXPECT_EQ(rows->lines[0], "S0\tS1\tS0\t01\t10\t\t\t");
        EXPECT_EQ(rows->lines[1], row);
        // The width is that of the longest state name, here two characters.
        EXPECT_EQ(rows->stateNameWidth, 2);
    }
}

TEST(BuildRows, MooreRowEndsWithTheStateOutputAndThreeTabs) {
    GraphBuilder b(1, 2, /*moore=*/true);
    // The labels give three different cubes, 1, 0 and -, and so three columns, although - overlaps
    // the other two.
    b.state("A", "10").state("LONG", "0-").arc(0, 1, {"1"}).arc(0, 0, {"0"}).arc(1, 0, {"-"});
    test::ScriptedPrompter prompter;
    RecordingView view;
    GraphColumns columns;
    std::optional<GraphRows> rows = rows_of(b.graph, ColumnMode::Cubes, '-', prompter, view, &columns);
    ASSERT_TRUE(rows);
    // A cell is filled where the state has that very cube. A's last cell stays open although its
    // arcs cover both inputs, and LONG has just the - column. The state's output stands once, not
    // once per column.
    EXPECT_EQ(rows->lines, (std::vector<std::string>{"A\tLONG\tA\t-\t10\t\t\t", "LONG\t-\t-\tA\t0-\t\t\t"}));
    // The columns keep the order in which they were found, unlike the sorted combinations. The
    // columns for 1 and - share the value 1, so the mask is needed to tell them apart.
    EXPECT_EQ(columns.values, (std::vector<std::uint32_t>{1, 0, 1}));  // 1, 0, - as found
    EXPECT_EQ(columns.masks, (std::vector<std::uint32_t>{1, 1, 0}));
    EXPECT_EQ(rows->stateNameWidth, 4);
}

TEST(BuildRows, DanglingArcConvertsToNothing) {
    GraphBuilder b(1, 1);
    b.state("S0").arc(0, 0, {"0/1"}).arc(0, -1, {"1/0"});
    test::ScriptedPrompter prompter;
    RecordingView view;
    GraphColumns columns;
    EXPECT_FALSE(rows_of(b.graph, ColumnMode::Combinations, '-', prompter, view, &columns));
    EXPECT_EQ(prompter.only_text(), "Dangling arc !");
    // Empty after a refusal at either stage: BuildRows clears the columns, and a refusal by
    // BuildColumns would leave this variable as it was declared.
    EXPECT_TRUE(columns.values.empty());
}

TEST(ConversionAssignment, DefaultCodesUnlessTheGraphHasOnePerState) {
    // '1' asks for default codes, which count up from 0, so the three given codes are ignored.
    EXPECT_EQ(ConversionAssignment('1', {3, 2, 1}, 2, 3).codes, (std::vector<std::uint16_t>{0, 1, 2}));
    // Five states need three variables, since two give four codes. A single state still gets one
    // variable, not zero.
    EXPECT_EQ(ConversionAssignment('1', {}, 0, 5).stateVarCount, 3);
    EXPECT_EQ(ConversionAssignment('1', {}, 0, 1).stateVarCount, 1);
    EXPECT_EQ(ConversionAssignment('0', {3, 2, 1}, 2, 3).codes, (std::vector<std::uint16_t>{3, 2, 1}));
    // Two codes for three states cannot be used even with '0', so the default codes take their
    // place.
    EXPECT_EQ(ConversionAssignment('0', {3, 2}, 2, 3).codes, (std::vector<std::uint16_t>{0, 1, 2}));
}

}  // namespace
}  // namespace vrx

// ---- a drawn machine converts to a table equal to the same machine typed as a table

#include <random>

#include "graph_machines.h"
#include "sequential/machine_step.h"
#include "sequential/state_checker.h"
#include "sequential/table_setup.h"

namespace vrx {
namespace {

// Answers the checker's request for a solution file with a table held in memory, so the comparison
// needs no file on disk. Each call hands out a copy, and table_ stays whole for another one.
class GivenSolution final : public SolutionSource {
public:
    explicit GivenSolution(CState table) : table_(std::move(table)) {}
    std::optional<OpenedSolution> OpenSolutionFile(Prompter&) override { return OpenedSolution{table_, "typed.vlx"}; }

private:
    CState table_;
};

// Goes through the stages directly, without the checks of the full command or a drawing. The
// labels must come with their cubes filled in, as no label text is read here. A refused stage
// gives nullopt.
std::optional<NewTableWindow> convert(const GraphMachine& graph, ColumnMode mode, Prompter& prompter) {
    ConversionView view;
    std::optional<GraphColumns> columns = BuildColumns(graph, mode, prompter);
    if (!columns) return std::nullopt;
    std::optional<GraphRows> rows = BuildRows(graph, *columns, '-', prompter, view);
    if (!rows) return std::nullopt;
    GraphTableSettings settings;
    settings.title = "drawn.vlx";
    // Default codes for as many states as the graph has, so the table's assignment fits its rows.
    settings.assignment = ConversionAssignment('1', {}, 0, static_cast<int>(graph.states.size()));
    return ConvertedTable(graph, *columns, *rows, settings);
}

TEST(ConvertedTable, RandomDrawnMachinesEqualTheirTypedTables) {
    // The fixed seed makes a failing round come up again on the next run. The input sequences
    // below draw from the same generator, so adding a draw changes the machines that follow.
    std::mt19937 rng(23);
    for (int round = 0; round < 150; ++round) {
        const test::RandomMachine machine = test::drawable_machine(rng, {1, 8, 3, 3, 0.15, 0.15});
        const GraphMachine graph = test::graph_of(machine);
        // The same machine goes through both column modes: the columns may differ, but the
        // behaviour must not.
        for (ColumnMode mode : {ColumnMode::Combinations, ColumnMode::Cubes}) {
            // The machine drawn as a document goes through the whole command.
            test::DrawnGraph drawing = test::drawn_graph(graph);
            test::ScriptedPrompter prompter;
            ConversionView noView;
            // The function stands in for the dialog that asks for the column mode.
            TableConversion conversion = ConvertStateGraphToTable(drawing.graph, drawing.params, "drawn.vlx",
                                                                  [mode] { return mode; }, prompter, noView);
            std::optional<NewTableWindow>& converted = conversion.window;
            ASSERT_TRUE(converted) << prompter.only_text();
            EXPECT_EQ(prompter.beeps, 0);
            // The file's extension is dropped and _T added, so drawn.vlx becomes drawn_T.
            EXPECT_EQ(converted->title, "drawn_T");

            // The StateTable Checker grades the converted table correct against the typed one.
            GivenSolution typed(machine.table());
            // The checker works on a copy, because the converted table is printed on failure and
            // stepped below.
            CState test = converted->table;
            std::optional<std::string> report = RunChecker(test, "drawn_T", typed, prompter);
            ASSERT_TRUE(report) << prompter.only_text() << "\n" << converted->table.text;
            EXPECT_TRUE(ReportsCorrectTable(*report)) << *report << converted->table.text << "\n" << machine.text();

            // Both step alike on random input sequences.
            CState drawnTable = converted->table;
            CState typedTable = machine.table();
            std::optional<StepMachine> drawn = step_machine_from_table(drawnTable, prompter);
            std::optional<StepMachine> typedMachine = step_machine_from_table(typedTable, prompter);
            ConversionView quiet;
            // Read straight from the drawing without a table in between, so a difference here but
            // not between the tables points at the reading of the graph.
            const StepMachine fromGraph = *StateGraphStepMachine(drawing.graph, drawing.params, prompter, quiet);
            ASSERT_TRUE(drawn && typedMachine) << prompter.only_text();
            std::vector<std::uint32_t> inputs(10);
            // An input is one number holding all variables: with three of them the draws run from
            // 0 to 7.
            for (auto& x : inputs) x = std::uniform_int_distribution<std::uint32_t>(0, (1u << machine.inputs) - 1)(rng);
            const MachineRun a = run_machine(*drawn, inputs);
            const MachineRun b = run_machine(*typedMachine, inputs);
            const MachineRun c = run_machine(fromGraph, inputs);
            // Both lengths are settled first and stop the test if they differ, because the loop
            // indexes all three runs by the length of a.
            ASSERT_EQ(a.steps.size(), b.steps.size());
            ASSERT_EQ(c.steps.size(), b.steps.size());
            for (std::size_t i = 0; i < a.steps.size(); ++i) {
                // Steps are compared as printed lines, each written with the machine it came from.
                EXPECT_EQ(step_line(*drawn, a.steps[i]), step_line(*typedMachine, b.steps[i]));
                EXPECT_EQ(step_line(fromGraph, c.steps[i]), step_line(*typedMachine, b.steps[i]));
            }
        }
    }
}

TEST(ConvertedTable, CombinationColumnsThatSkipOneBecomeEnteredHeadings) {
    // Inputs 00 and 10 only: default headings would mean 00 and 01.
    GraphMachine g{2, 1, false, true, {}};
    // The label cubes are spelled out because convert() skips the step that would read them from
    // text.
    g.states.push_back({"S0", "", {{0, true, true, {{"00", "1", {"00"}}, {"10", "0", {"10"}}}}}});
    test::ScriptedPrompter prompter;
    std::optional<NewTableWindow> converted = convert(g, ColumnMode::Combinations, prompter);
    ASSERT_TRUE(converted);
    EXPECT_EQ(converted->table.params.headingMode, heading_mode::Entered);
    // Columns count from 0, so this is the second one. It keeps the heading 10, where a default
    // heading would say 01.
    EXPECT_EQ(converted->table.HeadingText(1), "10");

    // With 01 in place of 10 the columns are 00 and 01, just what default headings mean, so no
    // entered headings are needed.
    g.states[0].arcs[0].labels[1] = {"01", "0", {"01"}};
    converted = convert(g, ColumnMode::Combinations, prompter);
    ASSERT_TRUE(converted);
    EXPECT_EQ(converted->table.params.headingMode, heading_mode::Default);
    EXPECT_EQ(converted->table.text, "S0\tS0\tS0\t1\t0\t\t\t\r\n");
}

}  // namespace
}  // namespace vrx

namespace vrx {
namespace {

struct HighlightView final : ConversionView {
    void highlight(GraphPlace place) override { highlighted.push_back(place); }
    void clear_highlight() override { ++cleared; }
    std::vector<GraphPlace> highlighted;
    int cleared = 0;
};

TEST(ConvertStateGraphToTable, ElementCheckShowsTheFirstFaultHighlighted) {
    // The expected place is a state and a label index; label -1 means the fault lies in the state
    // itself. The first case has no fault and its place is not looked at.
    const struct {
        const char* name;
        std::string firstLabel;
        std::string secondState;
        const char* message;
        int state;
        int label;
    } cases[] = {
        {"good", "0/1", "S1", "", -1, -1},
        {"label without slash", "0", "S1", "Missing '/' !", 0, 0},
        {"dash in a name", "0/1", "S-1", "'-' is not allowed in state names !", 1, -1},
        {"wrong width", "00/1", "S1", "The number of input variables is 2 !\n It must be 1 !", 0, 0},
    };
    for (const auto& c : cases) {
        GraphMachine g{1, 1, false, true, {}};
        // The cubes stay empty because the command reads the text of the drawn labels, as the
        // changed text below shows.
        g.states.push_back({"S0", "", {{1, true, true, {{"0", "1", {}}}}, {0, true, true, {{"1", "0", {}}}}}});
        g.states.push_back({c.secondState, "", {{0, true, true, {{"-", "0", {}}}}}});
        test::DrawnGraph drawing = test::drawn_graph(g);
        // The text is changed on the drawing, since the graph data keeps input and output apart
        // and could not express a label without its slash.
        drawing.graph.states[0]->arcs[0]->labels->labels[0].text = c.firstLabel;
        test::ScriptedPrompter prompter;
        HighlightView view;
        bool asked = false;
        TableConversion result = ConvertStateGraphToTable(drawing.graph, drawing.params, "g.vlx", [&] {
            asked = true;
            return std::optional<ColumnMode>(ColumnMode::Combinations);
        }, prompter, view);
        EXPECT_EQ(prompter.only_text(), c.message) << c.name;
        EXPECT_EQ(result.window.has_value(), *c.message == 0) << c.name;
        // The column mode is asked for just when the elements are sound, so a user is not sent
        // through a dialog for a drawing that will be refused.
        EXPECT_EQ(asked, *c.message == 0) << c.name;
        if (*c.message == 0) {
            ASSERT_TRUE(result.window);
            // S1's single label - fills both input columns, so its row repeats S0 and the output
            // 0.
            EXPECT_EQ(result.window->table.text, "S0\tS1\tS0\t1\t0\t\t\t\r\nS1\tS0\tS0\t0\t0\t\t\t\r\n");
            EXPECT_EQ(result.window->title, "g_T");
            continue;
        }
        // A fault gives one beep and one highlight, and the highlight is cleared again before the
        // command returns.
        EXPECT_EQ(prompter.beeps, 1) << c.name;
        ASSERT_EQ(view.highlighted.size(), 1u) << c.name;
        EXPECT_EQ(view.highlighted[0].state, c.state) << c.name;
        EXPECT_EQ(view.highlighted[0].label, c.label) << c.name;
        EXPECT_EQ(view.cleared, 1);
    }
}

// Records everything the checks show on the drawing.
struct PlaceView final : ConversionView {
    void highlight(GraphPlace place) override { highlighted.push_back(place); }
    void clear_highlight() override { ++cleared; }
    void edit_label(GraphPlace arc) override { edited.push_back(arc); }
    std::vector<GraphPlace> highlighted;
    std::vector<GraphPlace> edited;
    int cleared = 0;
};

TEST(ConversionRefusals, PointAtTheArcTheyRefuse) {
    const struct {
        const char* name;
        GraphMachine graph;
        const char* message;
        int arc;    // the arc pointed at
        int label;  // GraphPlace::kWholeArc: the arc highlighted; -1: its label list, then its editor
    } cases[] = {
        {"sound", GraphBuilder(2, 1).state("A").arc(0, 0, {"0-/1"}).arc(0, 0, {"1-/0"}).graph, "", -1, -1},
        {"dangling", GraphBuilder(2, 1).state("A").arc(0, 0, {"0-/1"}).arc(0, -1, {"1-/0"}).graph, "Dangling arc !", 1,
         GraphPlace::kWholeArc},
        // 0- and 01 share a variable, so only this check sees that they overlap.
        {"overlap", GraphBuilder(2, 1).state("A").arc(0, 0, {"0-/1"}).arc(0, 0, {"01/0"}).graph, "Arc label conflict !", 1, -1},
    };
    for (const auto& c : cases) {
        test::ScriptedPrompter prompter;
        PlaceView view;
        // The result reads opposite to the name: true means nothing was refused and the conversion
        // may go on.
        EXPECT_EQ(ConversionRefusals(c.graph, prompter, view), *c.message == 0) << c.name;
        if (*c.message == 0) {
            EXPECT_TRUE(prompter.prompts.empty()) << c.name;
            continue;
        }
        EXPECT_EQ(prompter.only_text(), c.message) << c.name;
        ASSERT_EQ(view.highlighted.size(), 1u) << c.name;
        // In the overlap case the later of the two arcs is pointed at, the one that collides with
        // a label already accepted.
        EXPECT_EQ(view.highlighted[0].arc, c.arc) << c.name;
        EXPECT_EQ(view.highlighted[0].label, c.label) << c.name;
        EXPECT_EQ(view.cleared, 1) << c.name;
        // A label conflict also opens the arc's label editor, where it can be mended. A dangling
        // arc has no label to blame, so no editor opens.
        EXPECT_EQ(view.edited.size(), c.label == -1 ? 1u : 0u) << c.name;
    }

    // The conversions point the same way: an arc without a label list is highlighted itself.
    GraphMachine unlabelled = GraphBuilder(2, 1).state("A").arc(0, 0, {"0-/1"}).graph;
    // The flag and the labels go together, so the arc is left with no trace of a label list.
    unlabelled.states[0].arcs[0].hasLabels = false;
    unlabelled.states[0].arcs[0].labels.clear();
    test::ScriptedPrompter prompter;
    PlaceView view;
    EXPECT_FALSE(LabelConflictCheck(unlabelled, prompter, view));
    EXPECT_EQ(prompter.only_text(), "An arc without input label !");
    ASSERT_EQ(view.highlighted.size(), 1u);
    EXPECT_EQ(view.highlighted[0].label, GraphPlace::kWholeArc);
}

TEST(ConvertStateGraphToTable, ResetStateWithoutArcAndCancelledDialog) {
    GraphMachine g{1, 1, false, true, {}};
    // The first state is the reset state, and without an arc the machine could not leave it.
    g.states.push_back({"S0", "", {}});
    g.states.push_back({"S1", "", {{0, true, true, {{"-", "0", {}}}}}});
    test::DrawnGraph drawing = test::drawn_graph(g);
    test::ScriptedPrompter prompter;
    ConversionView view;
    auto cancel = [] { return std::optional<ColumnMode>(); };
    // The chooser gives no mode in either half of this test, so it is the message that tells this
    // refusal from a cancelled dialog.
    EXPECT_FALSE(ConvertStateGraphToTable(drawing.graph, drawing.params, "g", cancel, prompter, view).window);
    EXPECT_EQ(prompter.only_text(), "Reset state without outbound arc.");

    g.states[0].arcs.push_back({1, true, true, {{"-", "1", {}}}});
    // The drawing does not follow later changes to g, so it has to be made again.
    drawing = test::drawn_graph(g);
    // A fresh prompter, because the first one still holds the message from above.
    test::ScriptedPrompter quiet;
    TableConversion cancelled = ConvertStateGraphToTable(drawing.graph, drawing.params, "g", cancel, quiet, view);
    // Cancelling is the user's choice and not a fault: there is no window, but no message or beep
    // either.
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_FALSE(cancelled.window);
    EXPECT_TRUE(quiet.prompts.empty());
    EXPECT_EQ(quiet.beeps, 0);
}

TEST(ConvertStateGraphToTable, NamesATableCannotHoldAreRenamedAndKeptInTheNamesComment) {
    // A graph forbids only '-' in state names; the table gets fresh names for the others, the
    // graph's names kept in the comment line a KISS2 export reads back (an original with a blank
    // cannot stand there and stays renamed).
    GraphMachine g{1, 1, false, true, {}};
    const std::vector<std::string> names{"state_1", "S1", "Idle", "a b", "toolong"};
    // Input 0 leads to the next state round the ring, the last one back to the first, and input 1
    // leads to state 0. Each name thus shows up both as a row and as a destination.
    for (std::size_t s = 0; s < names.size(); ++s)
        g.states.push_back({names[s], "", {{static_cast<int>((s + 1) % names.size()), true, true, {{"0", "1", {}}}},
                                           {0, true, true, {{"1", "0", {}}}}}});
    test::DrawnGraph drawing = test::drawn_graph(g);
    test::ScriptedPrompter prompter;
    ConversionView view;
    TableConversion result = ConvertStateGraphToTable(drawing.graph, drawing.params, "g.vlx",
                                                      [] { return std::optional<ColumnMode>(ColumnMode::Combinations); },
                                                      prompter, view);
    ASSERT_TRUE(result.window) << prompter.only_text();
    CState& table = result.window->table;
    // state_1 becomes S2 because S1 is already the name of another state; a b and toolong become
    // S3 and S4, while S1 and Idle stay. Destinations are renamed along with the rows. S3 is
    // missing from the comment because of the blank in its old name.
    EXPECT_EQ(table.text,
              "S2\tS1\tS2\t1\t0\t\t\t\r\n"
              "S1\tIdle\tS2\t1\t0\t\t\t\r\n"
              "Idle\tS3\tS2\t1\t0\t\t\t\r\n"
              "S3\tS4\tS2\t1\t0\t\t\t\r\n"
              "S4\tS2\tS2\t1\t0\t\t\t\r\n"
              "{KISS2 names: S2=state_1 S4=toolong}\r\n");
    // Measured on the new names: the longest is Idle, not toolong.
    EXPECT_EQ(table.params.nameLength, 4);
    // The comment line at the end of the text does not count as a state.
    EXPECT_EQ(table.stateCount, 5);
    EXPECT_EQ(table.stateCodes.size(), 5u);
    // The table must pass its own check with the names comment in place, as a user would open it.
    EXPECT_TRUE(table.CheckTable(nullptr, OutputLayout::Packed, check_command::Plain, prompter)) << prompter.only_text();
    table.FreeRows();

    std::optional<std::string> kiss2 = WriteKiss2(table, prompter);
    ASSERT_TRUE(kiss2) << prompter.only_text();
    // The export puts back the names from the comment: S2 is written as state_1 and S4 as toolong,
    // while S3 keeps its new name.
    EXPECT_NE(kiss2->find(".r state_1\n"), std::string::npos) << *kiss2;
    EXPECT_NE(kiss2->find("0 Idle S3 1\n"), std::string::npos) << *kiss2;
    EXPECT_NE(kiss2->find("0 S3 toolong 1\n"), std::string::npos) << *kiss2;
}

}  // namespace
}  // namespace vrx
