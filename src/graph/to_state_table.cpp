/*
 * Checks a state graph and turns it into state table rows or a machine for stepping. The building
 * reads a GraphMachine, a copy that names destinations by position, so CheckedGraph takes it again
 * after ElementCheck has refreshed the output bits and cubes in the graph. For a table,
 * BuildColumns collects the distinct inputs, BuildRows fills one line per state against those
 * columns, and ConvertedTable combines both with the window settings. A failure is shown through
 * the Prompter, often with its element marked in the ConversionView, and reaches the caller as
 * false or an empty optional.
 */
#include "graph/to_state_table.h"

#include <algorithm>
#include <numeric>
#include <set>

#include "base/prompter.h"
#include "graph/cube_text.h"
#include "graph/graph_messages.h"
#include "graph/graph_params.h"
#include "graph/label_check.h"
#include "graph/state_graph.h"
#include "sequential/machine_step.h"
#include "sequential/state_table.h"
#include "sequential/table_setup.h"
#include "terms/bits.h"

namespace vrx {

namespace {

using Cube = CubeWords;

// Shows a numbered graph message.
void show(Prompter& prompter, int message) { prompter.show(std::string(graph_message_text(message))); }

// A '-' sets the value bit to 1 and the care bit to 0. Equal cubes therefore have equal words, but
// an overlap test must mask the values with both care words first.
Cube cube_of(std::string_view text) { return cube_from_text(text); }

// The single combinations of a cube, the leftmost '-' varying fastest (-0- gives 000, 100, 001,
// 101); none when a '-' would take them past 32.
std::optional<std::vector<std::string>> expand(std::string_view cube) {
    // Starts from one empty text, so the first character has something to extend; a cube without
    // '-' ends as a single entry.
    std::vector<std::string> entries{""};
    for (char ch : cube) {
        if (ch == '0' || ch == '1') {
            for (std::string& e : entries) e += ch;
        } else if (ch == '-') {
            // Tested before doubling: five '-' give 32 entries and pass, a sixth is refused.
            if (entries.size() == kMaxGraphColumns) return std::nullopt;
            const std::size_t n = entries.size();
            // The '1' copies are made while the first n entries still hold the bare prefix; only
            // then do those take their '0'. The other way round the copies would contain both
            // characters.
            for (std::size_t i = 0; i < n; ++i) entries.push_back(entries[i] + '1');
            for (std::size_t i = 0; i < n; ++i) entries[i] += '0';
        }
    }
    return entries;
}

// Visits every input cube of every label of every arc of every state, in order.
template <class Visit>
bool for_each_cube(const GraphMachine& graph, Visit visit) {
    for (std::size_t s = 0; s < graph.states.size(); ++s) {
        const GraphStateData& state = graph.states[s];
        for (std::size_t a = 0; a < state.arcs.size(); ++a)
            for (std::size_t l = 0; l < state.arcs[a].labels.size(); ++l)
                for (const std::string& cube : state.arcs[a].labels[l].inputCubes)
                    if (!visit(GraphPlace{static_cast<int>(s), static_cast<int>(a), static_cast<int>(l)}, cube))
                        return false;
    }
    return true;
}

// The arc itself, not its label list.
GraphPlace whole_arc(std::size_t s, std::size_t a) {
    return {static_cast<int>(s), static_cast<int>(a), GraphPlace::kWholeArc};
}

// The label list of an arc.
GraphPlace label_list(std::size_t s, std::size_t a) { return {static_cast<int>(s), static_cast<int>(a), -1}; }

// "Arc label conflict !" with the label list in blue, then its label editor when it is labelled.
void show_row_conflict(Prompter& prompter, ConversionView& view, std::size_t s, std::size_t a, bool labelled) {
    // The message comes first and its highlight is cleared before the label editor opens on the
    // same arc.
    ShowAbout(prompter, view, label_list(s, a), conversion_msg::RowConflict);
    if (labelled) view.edit_label(label_list(s, a));
}

}  // namespace

// The highlight covers just the time show runs; clearing it here means callers have nothing to
// undo on their way out.
void ShowAbout(Prompter& prompter, ConversionView& view, GraphPlace place, std::string_view text) {
    view.highlight(place);
    prompter.show(std::string(text));
    view.clear_highlight();
}

bool ConversionRefusals(const GraphMachine& graph, Prompter& prompter, ConversionView& view) {
    for (std::size_t s = 0; s < graph.states.size(); ++s) {
        const GraphStateData& state = graph.states[s];
        // Starts empty for each state, because labels compete only with those of the same source
        // state.
        std::vector<Cube> recorded;
        for (std::size_t a = 0; a < state.arcs.size(); ++a) {
            const GraphArcData& arc = state.arcs[a];
            for (const GraphLabelData& label : arc.labels)
                for (const std::string& text : label.inputCubes) {
                    const Cube cube = cube_of(text);
                    const bool overlaps = std::any_of(recorded.begin(), recorded.end(), [&](const Cube& r) {
                        // Two cubes share an input when they differ in no position that both care
                        // about. 1-0 and 10- have values 110 and 101, which differ in the last two
                        // places, but each of these is a '-' in one of them, so the result is 0:
                        // both take 100. For 0- and 1- the first place remains and they are
                        // disjoint.
                        return ((r.value ^ cube.value) & r.care & cube.care) == 0;
                    });
                    if (overlaps) {
                        show_row_conflict(prompter, view, s, a, arc.labelled);
                        return false;
                    }
                    recorded.push_back(cube);
                }
            // Tested after the arc's labels, so an arc that both overlaps an earlier one and
            // dangles is reported as a conflict.
            if (arc.to < 0) {
                ShowAbout(prompter, view, whole_arc(s, a), graph_message_text(graph_msg::DanglingArc));
                return false;
            }
        }
    }
    return true;
}

// Compares the labels' inputBits pairwise within each state, not their inputCubes, which
// CheckedGraph has rebuilt only after this check. A conflict sets passed to false but does not end
// the loop, so one run shows the conflicts of further states too; a missing label list does end
// it.
bool LabelConflictCheck(const GraphMachine& graph, Prompter& prompter, ConversionView& view) {
    bool passed = true;
    for (std::size_t s = 0; s < graph.states.size(); ++s) {
        // Runs parallel to cubes: entry i of both describes the same label, which lets a conflict
        // found on the words be reported by place.
        std::vector<GraphPlace> labels;
        std::vector<Cube> cubes;
        const GraphStateData& state = graph.states[s];
        for (std::size_t a = 0; a < state.arcs.size(); ++a) {
            if (!state.arcs[a].hasLabels) {
                ShowAbout(prompter, view, whole_arc(s, a), graph_message_text(graph_msg::ArcWithoutLabel));
                return false;
            }
            for (std::size_t l = 0; l < state.arcs[a].labels.size(); ++l) {
                labels.push_back({static_cast<int>(s), static_cast<int>(a), static_cast<int>(l)});
                cubes.push_back(cube_of(state.arcs[a].labels[l].inputBits));
            }
        }
        std::vector<GraphPlace> conflicting;
        for (std::size_t i = 0; i < cubes.size(); ++i)
            for (std::size_t j = 0; j < cubes.size(); ++j) {
                if (i == j) continue;
                const bool same = cubes[i].value == cubes[j].value && cubes[i].care == cubes[j].care;
                // Labels without a common cared-for position always share an input: 1- and -1 both
                // take 11. Labels such as 1-- and 11- overlap but have a common position and
                // different words, so they are not reported here; the cube tests in BuildRows and
                // GraphStepMachine find that kind.
                if (same || (cubes[i].care & cubes[j].care) == 0) {
                    conflicting.push_back(labels[i]);
                    // One partner is enough; stopping here lists each label once. The inner loop
                    // covers all j, not just later ones, so both labels of a pair are listed.
                    break;
                }
            }
        if (conflicting.empty()) continue;
        view.show_conflicts(static_cast<int>(s), conflicting);
        prompter.show(std::string(conversion_msg::QuickConflict));
        view.clear_conflicts();
        passed = false;
    }
    return passed;
}

std::optional<GraphColumns> BuildColumns(const GraphMachine& graph, ColumnMode mode, Prompter& prompter) {
    GraphColumns columns;
    columns.mode = mode;
    // Single combinations care about every input, so they all get this mask and can be told apart
    // by value alone.
    const std::uint32_t all = full_mask(graph.inputCount);
    auto append = [&](std::uint32_t value, std::uint32_t care) {
        // Callers look for an equal column first, so repeated cubes do not count towards the limit
        // of 32.
        if (columns.values.size() == kMaxGraphColumns) return false;
        columns.values.push_back(value);
        columns.masks.push_back(care);
        return true;
    };
    const bool built = for_each_cube(graph, [&](GraphPlace, const std::string& text) {
        if (mode == ColumnMode::Cubes) {
            const Cube cube = cube_of(text);
            // Returning true for a cube already present skips it and lets the visit go on; false
            // would end the whole walk and be reported as too many columns.
            for (std::size_t c = 0; c < columns.values.size(); ++c)
                if (columns.values[c] == cube.value && columns.masks[c] == cube.care) return true;
            return append(cube.value, cube.care);
        }
        std::optional<std::vector<std::string>> combinations = expand(text);
        if (!combinations) return false;
        for (const std::string& combination : *combinations) {
            const std::uint32_t value = cube_of(combination).value;
            if (std::find(columns.values.begin(), columns.values.end(), value) != columns.values.end()) continue;
            if (!append(value, all)) return false;
        }
        return true;
    });
    if (built) return columns;
    show(prompter, graph_msg::TooManyColumns);
    return std::nullopt;
}

// Handles each cube in two steps: all its parts are tested against what the state has recorded,
// then the cells are written. Columns keep their found order while cells are filled, and only the
// output goes through order. On success in combination mode the caller's columns are sorted as
// well, so headings and rows must be used together.
std::optional<GraphRows> BuildRows(const GraphMachine& graph, GraphColumns& columns, char fill, Prompter& prompter,
                                   ConversionView& view) {
    const std::size_t count = columns.values.size();
    // The order the columns are written in: by value for single combinations, else as found.
    std::vector<std::size_t> order(count);
    // Holds column positions, not values: columns found as 2, 0, 1 give the order 1, 2, 0 in
    // combination mode.
    std::iota(order.begin(), order.end(), std::size_t{0});
    if (columns.mode == ColumnMode::Combinations)
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return columns.values[a] < columns.values[b]; });
    auto column_of = [&](const Cube& cube) {
        for (std::size_t c = 0; c < count; ++c)
            if (columns.values[c] == cube.value && columns.masks[c] == cube.care) return c;
        return count;  // cannot happen: every cube made a column
    };
    // Message 0 means that the text is shown elsewhere. Both column lists are emptied, so after a
    // failure the caller cannot use them with rows that do not exist.
    auto fail = [&](int message) -> std::optional<GraphRows> {
        if (message != 0) show(prompter, message);
        columns.values.clear();
        columns.masks.clear();
        return std::nullopt;
    };

    GraphRows rows;
    NameList names;
    // Row heads and destinations below are both taken from this list rather than from the graph,
    // so a renamed state appears under the same name in both.
    for (const GraphStateData& state : graph.states) names.push_back(state.name);
    rows.renamed = RenameTableStates(names);
    const std::string noOutputs = std::string(1, '\t') + std::string(static_cast<std::size_t>(graph.outputCount), fill);
    for (std::size_t s = 0; s < graph.states.size(); ++s) {
        const GraphStateData& state = graph.states[s];
        // Each cell carries its leading tab, so a row is made by plain joining. Cells no label
        // reaches keep the fill character, and just the first count entries are read.
        std::vector<std::string> next(kMaxGraphColumns, std::string{'\t', fill});
        std::vector<std::string> outputs(kMaxGraphColumns, noOutputs);
        std::vector<Cube> recorded;
        for (std::size_t a = 0; a < state.arcs.size(); ++a) {
            const GraphArcData& arc = state.arcs[a];
            for (const GraphLabelData& label : arc.labels) {
                for (const std::string& text : label.inputCubes) {
                    // The columns this cube covers: itself in cube mode, its combinations
                    // otherwise. -0 becomes 00 and 10, and both cells get the same destination.
                    std::vector<Cube> parts;
                    if (columns.mode == ColumnMode::Cubes) {
                        parts.push_back(cube_of(text));
                    } else {
                        std::optional<std::vector<std::string>> combinations = expand(text);
                        if (!combinations) return fail(graph_msg::TooManyColumns);
                        for (const std::string& c : *combinations) parts.push_back(cube_of(c));
                    }
                    for (const Cube& part : parts) {
                        // The parts of one cube are disjoint, so a hit always comes from another
                        // cube of this state, on this arc or an earlier one.
                        const bool conflict = std::any_of(recorded.begin(), recorded.end(), [&](const Cube& r) {
                            return ((r.value ^ part.value) & r.care & part.care) == 0;
                        });
                        if (conflict) {
                            // Empties the columns before the message and the label editor come up,
                            // so they are already cleared while the user edits.
                            std::optional<GraphRows> failed = fail(0);
                            show_row_conflict(prompter, view, s, a, arc.labelled);
                            return failed;
                        }
                        if (recorded.size() == kMaxGraphColumns) return fail(graph_msg::TooManyColumns);
                        recorded.push_back(part);
                    }
                    // Must stand before the lookup in names, which would otherwise be indexed with
                    // -1.
                    if (arc.to < 0) {
                        ShowAbout(prompter, view, whole_arc(s, a), graph_message_text(graph_msg::DanglingArc));
                        return fail(0);
                    }
                    const std::string& destination = names[static_cast<std::size_t>(arc.to)];
                    for (const Cube& part : parts) {
                        const std::size_t c = column_of(part);
                        if (c == count) continue;
                        next[c] = '\t' + destination;
                        if (!graph.moore) outputs[c] = '\t' + label.outputBits;
                    }
                }
            }
        }
        std::string line = names[s];
        for (std::size_t c : order) line += next[c];
        // A Moore row ends in one output field for the state, a Mealy row in one per column, in
        // the same order as the next states. A Moore state S0 with two columns and output 1 reads
        // S0, S1, S0, 1, separated by tabs.
        if (graph.moore) line += '\t' + state.outputBits;
        else for (std::size_t c : order) line += outputs[c];
        rows.lines.push_back(line + "\t\t\t");
        rows.stateNameWidth = std::max(rows.stateNameWidth, static_cast<int>(names[s].size()));
    }
    // Done last, because column_of returned positions in the unsorted lists and next and outputs
    // were filled by them.
    if (columns.mode == ColumnMode::Combinations) {
        GraphColumns sorted{columns.mode, {}, {}};
        for (std::size_t c : order) {
            sorted.values.push_back(columns.values[c]);
            sorted.masks.push_back(columns.masks[c]);
        }
        columns = std::move(sorted);
    }
    return rows;
}

ConversionCodes ConversionAssignment(char defaultAssignment, const std::vector<std::uint16_t>& codes,
                                     std::uint16_t stateVarCount, int states) {
    // Codes that do not cover every state (states added after an assignment) cannot number them.
    if (defaultAssignment != '1' && codes.size() == static_cast<std::size_t>(states)) return {codes, stateVarCount};
    // Numbers the states by position, which gives the reset state code 0; five states get 0 to 4
    // on three variables.
    ConversionCodes result;
    for (int i = 0; i < states; ++i) result.codes.push_back(static_cast<std::uint16_t>(i));
    result.stateVarCount = static_cast<std::uint16_t>(min_state_variables(states));
    return result;
}

}  // namespace vrx

namespace vrx {

// Uses the same overlap test as BuildRows, but keeps whole cubes and has no column limit. A
// dangling arc is not refused here: its transitions lead to kNoNextState. Outputs go into the
// state for Moore and into each transition for Mealy, with the other place left empty.
std::optional<StepMachine> GraphStepMachine(const GraphMachine& graph, Prompter& prompter, ConversionView& view) {
    StepMachine machine;
    machine.inputCount = graph.inputCount;
    machine.outputCount = graph.outputCount;
    machine.moore = graph.moore;
    for (std::size_t s = 0; s < graph.states.size(); ++s) {
        const GraphStateData& state = graph.states[s];
        StepState step;
        step.name = state.name;
        if (graph.moore) step.outputs = state.outputBits;
        for (std::size_t a = 0; a < state.arcs.size(); ++a)
            for (const GraphLabelData& label : state.arcs[a].labels)
                for (const std::string& text : label.inputCubes) {
                    const Cube cube = cube_of(text);
                    const bool overlaps = std::any_of(step.transitions.begin(), step.transitions.end(), [&](const StepTransition& t) {
                        return ((t.value ^ cube.value) & t.care & cube.care) == 0;
                    });
                    if (overlaps) {
                        show_row_conflict(prompter, view, s, a, state.arcs[a].labelled);
                        return std::nullopt;
                    }
                    step.transitions.push_back({cube.value, cube.care, state.arcs[a].to < 0 ? kNoNextState : state.arcs[a].to,
                                                graph.moore ? std::string() : label.outputBits, static_cast<int>(a)});
                }
        machine.states.push_back(std::move(step));
    }
    return machine;
}

// Copies everything by value and replaces arc pointers by positions, so later changes to the graph
// do not reach the snapshot. A label list that is present but empty still sets hasLabels, which
// LabelConflictCheck relies on to tell it from a missing one.
GraphMachine SnapshotGraph(const StateGraph& graph, const GraphParams& params) {
    GraphMachine machine;
    machine.inputCount = params.inputCount;
    machine.outputCount = params.outputCount;
    machine.moore = params.moore();
    machine.binaryLabels = params.binaryLabels();
    for (const auto& state : graph.states) {
        GraphStateData data{state->name, state->outputBits, {}};
        for (const auto& arc : state->arcs) {
            GraphArcData a;
            a.to = arc->to ? graph.index_of(arc->to) : -1;
            a.hasLabels = arc->labels.has_value();
            a.labelled = arc->labelled;
            if (arc->labels)
                for (const CLabel& label : arc->labels->labels) a.labels.push_back({label.inputBits, label.outputBits, label.inputCubes});
            data.arcs.push_back(std::move(a));
        }
        machine.states.push_back(std::move(data));
    }
    return machine;
}

// Changes the graph although it is a check: named Moore outputs get their outputBits written and
// labels their cubes rebuilt. A snapshot taken earlier does not have these results.
bool ElementCheck(StateGraph& graph, const GraphParams& params, Prompter& prompter, ConversionView& view) {
    CGrfState* reset = graph.reset_state();
    // Only the reset state needs an arc; other states may have none, and a graph without a reset
    // state passes this test.
    if (reset && reset->arcs.empty()) {
        show(prompter, graph_msg::ResetWithoutArc);
        return false;
    }
    auto refuse = [&](const GraphCheck& check, GraphPlace place) {
        view.highlight(place);
        prompter.show(check.text());
        view.clear_highlight();
        return false;
    };
    for (std::size_t s = 0; s < graph.states.size(); ++s) {
        CGrfState& state = *graph.states[s];
        const int si = static_cast<int>(s);
        // The alphanumeric Moore output is typed as names; its check yields the output bits.
        const bool namedOutput = params.moore() && !params.binaryLabels();
        const GraphCheck checked = namedOutput ? check_state(params, state.name, state.outputText, &state.outputBits)
                                               : check_state(params, state.name, state.outputBits);
        if (!checked.ok()) return refuse(checked, {si, -1, -1});
        for (std::size_t a = 0; a < state.arcs.size(); ++a) {
            CArc& arc = *state.arcs[a];
            // Arcs not marked as labelled are passed over even when they have a list, so their
            // cubes stay as they were.
            if (!arc.labelled || !arc.labels) continue;
            for (std::size_t l = 0; l < arc.labels->labels.size(); ++l) {
                const GraphCheck label = check_label(params, arc.labels->labels[l]);
                if (!label.ok()) return refuse(label, {si, static_cast<int>(a), static_cast<int>(l)});
            }
        }
    }
    return true;
}

std::optional<GraphMachine> CheckedGraph(StateGraph& graph, const GraphParams& params, Prompter& prompter,
                                         ConversionView& view) {
    // This snapshot serves the conflict check alone. The one returned is taken after ElementCheck,
    // since the cubes and named Moore outputs may have changed in between.
    if (!LabelConflictCheck(SnapshotGraph(graph, params), prompter, view)) return std::nullopt;
    if (!ElementCheck(graph, params, prompter, view)) return std::nullopt;
    return SnapshotGraph(graph, params);
}

// Writes the chosen codes back into params, so the graph window and the converted table show the
// same assignment. The defaultAssignment setting is left as it is, and with '1' the codes are
// numbered afresh on each call.
ConversionCodes ApplyConversionAssignment(GraphParams& params, int states) {
    ConversionCodes codes = ConversionAssignment(params.defaultAssignment, params.stateCodes, params.stateVarCount, states);
    params.stateCodes = codes.codes;
    params.stateVarCount = codes.stateVarCount;
    params.names.resize_names(names_list::StateVariables, codes.stateVarCount);
    return codes;
}

namespace {

// Reads the state-variable names from params, so the assignment must be applied first; otherwise
// their number may not match codes.stateVarCount.
GraphTableSettings table_settings(const GraphParams& params, std::string_view title, const ConversionCodes& codes) {
    GraphTableSettings settings;
    settings.title = std::string(title);
    settings.namesMode = params.namesMode;
    settings.inputNames = params.names.names(names_list::Variables);
    settings.outputNames = params.names.names(names_list::Functions);
    settings.assignmentOption = params.assignmentOption;
    settings.assignment = codes;
    settings.stateVarNamesMode = params.stateVarNamesMode;
    settings.stateVarNames = params.names.names(names_list::StateVariables);
    return settings;
}

}  // namespace

// Asks for the column mode only once the graph has passed its checks, so the user is not asked in
// vain. Cancelling returns without a beep and before the assignment is touched.
TableConversion ConvertStateGraphToTable(StateGraph& graph, GraphParams& params, std::string_view title,
                                         const ColumnChoice& chooseColumns, Prompter& prompter, ConversionView& view) {
    TableConversion result;
    auto failed = [&] {
        prompter.beep();
        return result;
    };
    std::optional<GraphMachine> machine = CheckedGraph(graph, params, prompter, view);
    if (!machine) return failed();
    std::optional<ColumnMode> mode = chooseColumns();
    if (!mode) {
        result.cancelled = true;
        return result;
    }
    std::optional<GraphColumns> columns = BuildColumns(*machine, *mode, prompter);
    if (!columns) return failed();
    // Applied once the columns are known to fit. The codes stay in params even if BuildRows then
    // refuses the graph.
    const ConversionCodes codes = ApplyConversionAssignment(params, static_cast<int>(machine->states.size()));
    std::optional<GraphRows> rows = BuildRows(*machine, *columns, '-', prompter, view);
    if (!rows) return failed();
    result.window = ConvertedTable(*machine, *columns, *rows, table_settings(params, title, codes));
    return result;
}

GraphTableSettings CheckingSettings(GraphParams& params, std::string_view title, int states) {
    // The assignment runs before the body of table_settings, and params goes in by reference, so
    // the resized names are the ones read.
    return table_settings(params, title, ApplyConversionAssignment(params, states));
}

std::optional<StepMachine> StateGraphStepMachine(StateGraph& graph, const GraphParams& params, Prompter& prompter,
                                                 ConversionView& view) {
    std::optional<GraphMachine> machine = CheckedGraph(graph, params, prompter, view);
    if (!machine) return std::nullopt;
    return GraphStepMachine(*machine, prompter, view);
}

}  // namespace vrx

namespace vrx {

// Expects columns as BuildRows left them, since the headings are taken in that order and have to
// match the cells in rows.lines.
NewTableWindow ConvertedTable(const GraphMachine& graph, const GraphColumns& columns, const GraphRows& rows,
                              const GraphTableSettings& settings) {
    GraphTableSource source;
    source.title = settings.title;
    StateTableParams& p = source.params;
    p.inputCount = static_cast<std::uint8_t>(graph.inputCount);
    p.outputCount = static_cast<std::uint8_t>(graph.outputCount);
    p.namesCode = settings.namesMode;
    p.assignmentOption = settings.assignmentOption;
    p.machineType = graph.moore ? machine_type::Moore : machine_type::Mealy;
    // Fits the byte, as BuildColumns stops at 32 columns.
    p.columnCount = static_cast<std::uint8_t>(columns.values.size());
    p.nameLength = static_cast<std::uint8_t>(rows.stateNameWidth);
    bool firstCombinations = columns.mode == ColumnMode::Combinations;
    // Stops at the first gap: 0, 1, 2 keep the default headings, while 0, 1, 3 fail at position 2,
    // where the default heading would name combination 2.
    for (std::size_t c = 0; c < columns.values.size() && firstCombinations; ++c) firstCombinations = columns.values[c] == c;
    source.ownHeadings = !firstCombinations;
    source.headingValues = columns.values;
    source.headingMasks = columns.masks;
    source.inputNames = settings.inputNames;
    source.outputNames = settings.outputNames;
    source.lines = rows.lines;
    source.stateVarCount = settings.assignment.stateVarCount;
    source.stateVarNamesMode = settings.stateVarNamesMode;
    source.codes = settings.assignment.codes;
    source.stateVarNames = settings.stateVarNames;
    NewTableWindow window = SetUpTableFromGraph(source);
    // Added after the set-up because it extends the text SetUpTableFromGraph has put into the
    // window; without renamed states nothing is added.
    if (!rows.renamed.empty()) window.table.text += StateNamesComment(rows.renamed) + "\r\n";
    return window;
}

}  // namespace vrx
