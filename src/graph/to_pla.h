#pragma once
// Convert to PLA Table from a state graph: one PLA line per label (binary labels) or per input
// cube of a label (alphanumeric labels): the source state's code and the input part, two
// blanks, the destination's code and the outputs (the label's for Mealy, the source state's for
// Moore). The state codes are the graph's assignment.

#include <optional>
#include <string>
#include <vector>

#include "graph/to_state_table.h"
#include "sequential/convert_to_pla.h"

namespace vrx {

class CNames;

// The lines, or none after the message of the first label that cannot give one (its arc
// highlighted meanwhile when a view is given).
std::optional<std::vector<std::string>> BuildPlaLines(const GraphMachine& graph, const ConversionCodes& codes,
                                                      Prompter& prompter, ConversionView* view = nullptr);

// The whole conversion after the label conflict check: the lines, the new window's counts and
// names (state variables first). None after a message.
std::optional<PlaConversion> ConvertGraphToPla(const GraphMachine& graph, const ConversionCodes& codes,
                                               const CNames& names, Prompter& prompter, ConversionView* view = nullptr);

class StateGraph;
struct GraphParams;

// Convert to PLA Table (32795) on the graph: the label conflict check, the state assignment
// (applied to the graph window as row building does), the lines. None after a message.
std::optional<PlaConversion> ConvertStateGraphToPla(StateGraph& graph, GraphParams& params, Prompter& prompter,
                                                    ConversionView& view);

}  // namespace vrx
