/*
 * Parses the texts of chart elements into output bits and input cubes. The check functions work on
 * local variables and hand the results over only on success, and the apply functions store a text
 * only after its check has passed, so a refused edit leaves the element as it was.
 * rebuild_element_bits parses the texts already in a chart once more.
 */
#include "sm/sm_texts.h"

#include "graph/label_check.h"
#include "input/input_lib.h"

namespace vrx {

namespace {

GraphCheck refuse(int message) { return {message, {}}; }

}  // namespace

GraphCheck check_state_box(const GraphParams& params, std::string_view name, std::string_view outputText,
                           std::string& outputBits) {
    if (name.find('-') != std::string_view::npos) return refuse(graph_msg::DashInStateName);
    std::string bits;
    const int message = parse_literal_field(FieldSide::Output, outputText, params.names, params.outputCount, bits, nullptr);
    if (message != 0) return refuse(message);
    outputBits = std::move(bits);
    return {};
}

GraphCheck check_condition_box(const GraphParams& params, std::string_view text, std::string& bits,
                               std::vector<std::string>& cubes) {
    // Blanks around the one variable are not a second token.
    const std::string_view trimmed = without_surrounding_blanks(text);
    std::string rest(trimmed);
    // The first token must be the whole trimmed text. " A + B " trims to "A + B", whose first
    // token "A" is shorter, so it is refused.
    if (next_token(rest, " +").text != trimmed) return refuse(graph_msg::OneConditionVariable);
    std::string newBits;
    std::vector<std::string> newCubes;
    const int message = parse_literal_field(FieldSide::Input, text, params.names, params.inputCount, newBits, &newCubes,
                                            nullptr, /*oneVariable=*/true);
    if (message != 0) return refuse(message);
    bits = std::move(newBits);
    cubes = std::move(newCubes);
    return {};
}

GraphCheck check_output_box(const GraphParams& params, std::string_view text, std::string& bits) {
    std::string newBits;
    const int message = parse_literal_field(FieldSide::Output, text, params.names, params.outputCount, newBits, nullptr);
    if (message != 0) return refuse(message);
    bits = std::move(newBits);
    return {};
}

GraphCheck apply_state_box_text(CGrfState_SM& state, std::string_view text, const GraphParams& params) {
    // Blanks go first so that "  /Z1" has its slash at position 0 and is refused as having no
    // name.
    text = without_leading_blanks(text);
    if (text.empty()) return refuse(graph_msg::EnterText);
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) return refuse(graph_msg::MissingSlash);
    if (slash == 0) return refuse(graph_msg::NoStateName);
    std::string bits;
    // The first slash divides the text: "S1/Z1 Z2" gives the name "S1" and the output text "Z1
    // Z2".
    GraphCheck check = check_state_box(params, text.substr(0, slash), text.substr(slash + 1), bits);
    if (!check.ok()) return check;
    state.set_text(std::string(text));
    state.outputBits = std::move(bits);
    return {};
}

GraphCheck apply_box_text(CCondOut& box, std::string_view text, const GraphParams& params) {
    // Blanks are dropped for this test only; the box keeps its text as typed.
    if (without_leading_blanks(text).empty()) return refuse(graph_msg::EnterText);
    // The box's own bits and cubes can be passed directly, as the checks leave them alone on
    // refusal.
    GraphCheck check = box.condition() ? check_condition_box(params, text, box.bits, box.cubes)
                                       : check_output_box(params, text, box.bits);
    if (check.ok()) box.text = std::string(text);
    return check;
}

void rebuild_element_bits(SmChart& chart, const GraphParams& params, bool outputBoxesToo) {
    for (CGrfState_SM& state : chart.stateBoxes) {
        // A text that fails to parse gives outputCount zeros, so the bits keep the width of the
        // current parameters.
        if (parse_literal_field(FieldSide::Output, state.outputText, params.names, params.outputCount, state.outputBits,
                                nullptr) != 0)
            state.outputBits.assign(params.outputCount, '0');
    }
    // With outputBoxesToo an output box is parsed straight into its bits; without it the parse
    // goes to a scratch string, so that a failure keeps the stored bits.
    for (CCondOut& box : chart.boxes) {
        if (box.condition())
            parse_literal_field(FieldSide::Input, box.text, params.names, params.inputCount, box.bits, &box.cubes,
                                nullptr, true);
        else if (outputBoxesToo)
            parse_literal_field(FieldSide::Output, box.text, params.names, params.outputCount, box.bits, nullptr);
        else if (std::string bits; parse_literal_field(FieldSide::Output, box.text, params.names, params.outputCount,
                                                       bits, nullptr) == 0)
            box.bits = std::move(bits);  // stored bits that disagree with the text would be read by to-pla alone
    }
}

}  // namespace vrx
