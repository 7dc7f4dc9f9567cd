#pragma once
// The texts of SM chart elements: what a state box, a condition box and a conditional output
// box accept, the editors' Enter on them, and the bits and cubes computed from accepted texts.

#include <string>
#include <string_view>
#include <vector>

#include "graph/graph_messages.h"
#include "graph/graph_params.h"
#include "sm/sm_chart.h"

namespace vrx {

// "-" in the name: 1011; else the output text as function names (1014, 1006, 1008). On success
// outputBits holds outputCount characters "0"/"1" (all "0" for an empty text).
GraphCheck check_state_box(const GraphParams& params, std::string_view name, std::string_view outputText,
                           std::string& outputBits);

// One input variable, optionally complemented: 1017 when more than one token, then 1016, 1005
// or 1007. On success bits and cubes describe the condition.
GraphCheck check_condition_box(const GraphParams& params, std::string_view text, std::string& bits,
                               std::vector<std::string>& cubes);

// Function names (1014, 1006, 1008); on success bits marks the outputs made 1.
GraphCheck check_output_box(const GraphParams& params, std::string_view text, std::string& bits);

// Enter in the state box editor: empty 1015, no "/" 1009, no name 1010, then the state box
// check. Accepted texts are set into the state box with their bits.
GraphCheck apply_state_box_text(CGrfState_SM& state, std::string_view text, const GraphParams& params);

// Enter in the box editor: empty 1015, then the box's check. Accepted texts are set into the box
// with their bits and cubes.
GraphCheck apply_box_text(CCondOut& box, std::string_view text, const GraphParams& params);

// Computes again what the texts stand for, ignoring texts that no longer parse: state boxes'
// output bits (all "0" then), condition boxes' bits and cubes, and with outputBoxesToo the
// output boxes' bits. Loading does it (there an output box whose text no longer parses keeps
// its stored bits, one whose text parses takes the text's); so do new parameters, whose counts
// and names the bits must follow.
void rebuild_element_bits(SmChart& chart, const GraphParams& params, bool outputBoxesToo);

}  // namespace vrx
