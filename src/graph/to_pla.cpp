/*
 * Turns a state graph into the text lines of a PLA table, together with the counts and names its
 * window needs. ConvertStateGraphToPla takes a snapshot, checks it for label conflicts, settles
 * the state codes and passes both on to ConvertGraphToPla, which tests the widths before
 * BuildPlaLines writes a line. ElementCheck does not run on this path, so empty label fields are
 * caught while the lines are built.
 */
#include "graph/to_pla.h"

#include "base/prompter.h"
#include "graph/graph_messages.h"
#include "graph/graph_params.h"
#include "input/input_lib.h"
#include "input/names.h"

namespace vrx {

std::optional<std::vector<std::string>> BuildPlaLines(const GraphMachine& graph, const ConversionCodes& codes,
                                                      Prompter& prompter, ConversionView* view) {
    const int width = codes.stateVarCount;
    auto code_text = [&](int state) {
        return value_to_text(codes.codes[static_cast<std::size_t>(state)], format_code::Binary, width);
    };
    // Stands in when the caller gives no view: its base methods do nothing, so fail can call
    // ShowAbout either way.
    ConversionView quiet;
    // Declared outside the loops because fail captures them by reference and reports the arc being
    // worked on.
    std::size_t s = 0;
    std::size_t a = 0;
    auto fail = [&](int message) -> std::optional<std::vector<std::string>> {
        const GraphPlace arcItself{static_cast<int>(s), static_cast<int>(a), GraphPlace::kWholeArc};
        ShowAbout(prompter, view ? *view : quiet, arcItself, graph_message_text(message));
        return std::nullopt;
    };
    std::vector<std::string> lines;
    for (s = 0; s < graph.states.size(); ++s) {
        const GraphStateData& state = graph.states[s];
        for (a = 0; a < state.arcs.size(); ++a) {
            const GraphArcData& arc = state.arcs[a];
            if (!arc.hasLabels) return fail(graph_msg::ArcWithoutLabel);
            for (const GraphLabelData& label : arc.labels) {
                if (label.inputBits.empty()) return fail(graph_msg::InputFieldEmpty);
                if (!graph.moore && label.outputBits.empty()) return fail(graph_msg::OutputFieldEmpty);
                // Must come before the tail is built, since code_text would index the codes with
                // -1.
                if (arc.to < 0) return fail(graph_msg::DanglingArc);
                // With source code 01, input part 1-, destination code 10 and output 1 the line
                // reads "011-  101".
                const std::string tail = "  " + code_text(arc.to) + (graph.moore ? state.outputBits : label.outputBits);
                const std::string head = code_text(static_cast<int>(s));
                if (graph.binaryLabels) {
                    lines.push_back(head + label.inputBits + tail);
                } else {
                    for (const std::string& cube : label.inputCubes) lines.push_back(head + cube + tail);
                }
            }
        }
    }
    return lines;
}

std::optional<PlaConversion> ConvertGraphToPla(const GraphMachine& graph, const ConversionCodes& codes,
                                               const CNames& names, Prompter& prompter, ConversionView* view) {
    const int w = codes.stateVarCount;
    // State variables count on both sides: 3 of them with 30 inputs make 33 columns and are
    // refused.
    if (w + graph.inputCount > 32 || w + graph.outputCount > 32) {
        prompter.show(std::string(kPlaTooWide));
        return std::nullopt;
    }
    std::optional<std::vector<std::string>> lines = BuildPlaLines(graph, codes, prompter, view);
    if (!lines) return std::nullopt;
    PlaConversion pla;
    pla.lines = std::move(*lines);
    pla.stateVars = w;
    pla.inputs = w + graph.inputCount;
    pla.outputs = w + graph.outputCount;
    CNames current = names;
    current.resize_names(names_list::Variables, graph.inputCount);
    current.resize_names(names_list::Functions, graph.outputCount);
    current.resize_names(names_list::StateVariables, w);
    current.pla_names(pla.inputNames, pla.outputNames, current.names(names_list::StateVariables));
    return pla;
}

std::optional<PlaConversion> ConvertStateGraphToPla(StateGraph& graph, GraphParams& params, Prompter& prompter,
                                                    ConversionView& view) {
    const GraphMachine machine = SnapshotGraph(graph, params);
    // Runs before the assignment, so a graph refused here keeps its codes in params unchanged.
    if (!LabelConflictCheck(machine, prompter, view)) return std::nullopt;
    const ConversionCodes codes = ApplyConversionAssignment(params, static_cast<int>(machine.states.size()));
    return ConvertGraphToPla(machine, codes, params.names, prompter, &view);
}

}  // namespace vrx
