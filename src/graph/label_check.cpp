/*
 * Checks typed state texts and arc labels against the graph parameters and turns them into bits
 * and cubes, which are strings of '0', '1' and '-' with one place per variable. check_label splits
 * a label and passes the parts to the binary or the alphanumeric check; state texts reach the same
 * field routines through check_state. Alphanumeric labels finish in make_cubes_disjoint. A label
 * or state is changed only after its own check succeeds, but a check over many labels keeps the
 * changes made before the first refusal.
 */
#include "graph/label_check.h"

#include <utility>

#include "base/messages.h"
#include "input/input_lib.h"

namespace vrx {

namespace {

GraphCheck refuse(int message) { return GraphCheck{message, {}}; }

char complement(char bit) { return bit == '0' ? '1' : '0'; }

// A position where one cube has "0" and the other "1".
bool cubes_conflict(const std::string& a, const std::string& b) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != '-' && b[i] != '-' && a[i] != b[i]) return true;
    return false;
}

}  // namespace

// An empty text is accepted, so callers that need a value refuse it beforehand. With n = 3 the
// input "01" is refused with message 1002 and the values 2 and 3. A refusal leaves cubes
// untouched.
GraphCheck check_binary_field(std::string_view text, FieldSide which, int n, std::vector<std::string>* cubes) {
    const bool input = which == FieldSide::Input;
    if (text.find_first_not_of("01-") != std::string_view::npos)
        return refuse(input ? graph_msg::InputIllegalCharacter : graph_msg::OutputIllegalCharacter);
    // The whole length counts: a text 256 characters longer than n would otherwise pass and
    // hand a cube of the wrong width to every later routine.
    const std::size_t length = text.size();
    if (!text.empty() && length != static_cast<std::size_t>(n)) {
        const int id = input ? graph_msg::InputCount : graph_msg::OutputCount;
        return GraphCheck{id, format_message(graph_message_text(id), {std::to_string(length), std::to_string(n)})};
    }
    if (cubes != nullptr) *cubes = {std::string(text)};
    return {};
}

// Splits the text at '+' into products and each product into names, where a following ' means the
// complement. Each product makes one cube, and resultBits gathers the literals of all products.
// With inputs A, B, C, "A B'" gives the cube "10-", and "A + B'" gives "1--" and "-0-"; resultBits
// is "10-" both times. Returns 0 or a message number. After a refusal cubes is empty, but
// resultBits may be partly filled.
int parse_literal_field(FieldSide which, std::string_view text, const CNames& names, int n, std::string& resultBits,
                        std::vector<std::string>* cubes, const std::vector<std::string>* inputCubes,
                        bool oneVariable) {
    const bool input = which == FieldSide::Input;
    if (cubes != nullptr) cubes->clear();
    const bool sum = text.find('+') != std::string_view::npos;
    if (!input && sum) return graph_msg::PlusInOutput;

    // An input that is not named does not matter, while an output that is not named is 0.
    const char fill = input ? '-' : '0';
    const int list = input ? names_list::Variables : names_list::Functions;
    resultBits.assign(static_cast<std::size_t>(n), fill);
    // Needed beside resultBits, where an output still at '0' looks the same as one typed with a
    // complement.
    std::vector<bool> resultSet(static_cast<std::size_t>(n), false);
    std::vector<std::string> made;

    auto fail = [&](int message) {
        if (cubes != nullptr) cubes->clear();
        return message;
    };

    std::string rest(text);
    while (!rest.empty()) {
        std::string product = next_token(rest, "+").text;
        std::string cube(static_cast<std::size_t>(n), fill);
        std::vector<bool> cubeSet(static_cast<std::size_t>(n), false);
        while (!product.empty()) {
            std::string literal = next_token(product, "' ").text;
            if (literal.empty()) continue;  // only blanks were left
            const bool moreLiterals = product.find_first_not_of(' ') != std::string::npos;
            // With oneVariable, "A + B" passes and "A B + C" is refused. "A B" has no '+' and is
            // taken apart after the loop.
            if (oneVariable && sum && moreLiterals) return fail(graph_msg::ComplexExpression);
            // A lone "0" as the whole output field: every output is 0.
            if (!input && literal == "0" && without_surrounding_blanks(text) == "0") break;
            const bool complemented = literal.back() == '\'';
            if (complemented) literal.pop_back();
            // A ' without a name counts as undefined. So does a name at or beyond n, which would
            // index past the end of the cube.
            const int index = literal.empty() ? kNameNotFound : names.find_name(literal, list);
            if (index == kNameNotFound || index >= n)
                return fail(input ? graph_msg::UndefinedVariable : graph_msg::UndefinedFunction);
            const auto at = static_cast<std::size_t>(index);
            // In a sum a name may occur once in the whole text, so "A B + A C" is refused:
            // resultBits has a single place for A.
            if (cubeSet[at] || (sum && resultSet[at]))
                return fail(input ? graph_msg::DuplicateVariable : graph_msg::DuplicateFunction);
            cube[at] = resultBits[at] = complemented ? '0' : '1';
            cubeSet[at] = resultSet[at] = true;
        }
        // The output cube is repeated for every input cube, so equal indexes in the two lists
        // belong together. make_cubes_disjoint depends on this pairing.
        if (!input && inputCubes != nullptr) made.insert(made.end(), inputCubes->size(), cube);
        else made.push_back(cube);
    }

    if (cubes == nullptr) return 0;
    // Replaces the one product cube by a cube for each uncomplemented name: "A B" becomes "1--"
    // and "-1-".
    if (oneVariable && !sum) {
        made.clear();
        for (std::size_t i = 0; i < resultBits.size(); ++i) {
            if (resultBits[i] != '1') continue;
            std::string single(static_cast<std::size_t>(n), fill);
            single[i] = '1';
            made.push_back(std::move(single));
        }
    }
    *cubes = std::move(made);
    return 0;
}

// Mealy states are checked for their name only and output is ignored. outputBits is written only
// for alphanumeric Moore outputs; otherwise the caller's string keeps its value.
GraphCheck check_state(const GraphParams& params, std::string_view name, std::string_view output,
                       std::string* outputBits) {
    if (name.find('-') != std::string_view::npos) return refuse(graph_msg::DashInStateName);
    if (!params.moore()) return {};
    if (params.binaryLabels()) {
        if (output.empty()) return refuse(graph_msg::StateNeedsOutput);
        return check_binary_field(output, FieldSide::Output, params.outputCount, nullptr);
    }
    std::string bits;
    // An empty alphanumeric output stands for all zeros, "000" for three outputs, whereas binary
    // labels require the digits to be typed.
    if (output.empty()) {
        bits.assign(params.outputCount, '0');
    } else if (int m = parse_literal_field(FieldSide::Output, output, params.names, params.outputCount, bits, nullptr)) {
        return refuse(m);
    }
    if (outputBits != nullptr) *outputBits = std::move(bits);
    return {};
}

GraphCheck apply_state_text(CGrfState& state, std::string_view typed, const GraphParams& params) {
    const std::string_view text = without_leading_blanks(typed);
    if (text.empty()) return refuse(graph_msg::EnterText);
    const std::size_t slash = text.find('/');
    if (params.moore() && slash == std::string_view::npos) return refuse(graph_msg::MissingSlash);
    const std::string_view name = params.moore() ? text.substr(0, slash) : text;
    const std::string_view output = params.moore() ? text.substr(slash + 1) : std::string_view{};
    std::string bits;
    GraphCheck check = check_state(params, name, output, &bits);
    if (!check.ok()) return check;
    state.set_state_text(text, params);
    // Done after set_state_text so that the parsed bits are the ones that stay. In the other modes
    // bits is still empty and must not replace what the state holds.
    if (params.moore() && !params.binaryLabels()) state.outputBits = std::move(bits);
    return {};
}

namespace {

// Views into the label text, usable only as long as that text exists. The output part stays empty
// for Moore machines.
struct LabelParts {
    std::string_view input;
    std::string_view output;
};

// Splits a label at its first "/" as the machine type asks: the messages 1000, 1009, 1013,
// 1018 and 1012 in this order.
GraphCheck split_label(const GraphParams& params, std::string_view text, LabelParts& parts) {
    if (text.empty()) return refuse(graph_msg::NoLabel);
    const std::size_t slash = text.find('/');
    if (!params.moore()) {
        if (slash == std::string_view::npos) return refuse(graph_msg::MissingSlash);
        parts.input = text.substr(0, slash);
        parts.output = text.substr(slash + 1);
        if (parts.output.empty()) return refuse(graph_msg::OutputFieldEmpty);
    } else {
        // With binary labels a slash is let through here and then refused by check_binary_field as
        // an illegal character.
        if (!params.binaryLabels() && slash != std::string_view::npos) return refuse(graph_msg::SlashInMooreLabel);
        parts.input = text;
    }
    if (parts.input.empty()) return refuse(graph_msg::InputFieldEmpty);
    return {};
}

// Works on a copy, so a refusal leaves label as it was. The parts may point into label.text, so
// label is replaced last, after they have been copied.
GraphCheck check_binary_label(const GraphParams& params, CLabel& label, const LabelParts& parts) {
    CLabel checked = label;
    checked.outputCubes.clear();
    GraphCheck check = check_binary_field(parts.input, FieldSide::Input, params.inputCount, &checked.inputCubes);
    if (!check.ok()) return check;
    if (!params.moore()) {
        check = check_binary_field(parts.output, FieldSide::Output, params.outputCount, &checked.outputCubes);
        if (!check.ok()) return check;
    }
    checked.inputBits = std::string(parts.input);
    checked.outputBits = params.moore() ? std::string{} : std::string(parts.output);
    label = std::move(checked);
    return {};
}

GraphCheck check_alphanumeric_label(const GraphParams& params, CLabel& label, const LabelParts& parts) {
    CLabel checked = label;
    checked.outputBits.clear();
    checked.outputCubes.clear();
    // A lone "-" or "1" holds for every input combination: three inputs give the single cube
    // "---".
    if (parts.input == "-" || parts.input == "1") {
        checked.inputBits.assign(params.inputCount, '-');
        checked.inputCubes = {checked.inputBits};
    } else if (int m = parse_literal_field(FieldSide::Input, parts.input, params.names, params.inputCount,
                                           checked.inputBits, &checked.inputCubes)) {
        return refuse(m);
    }
    // The input cubes must be complete by now, because their number decides how often the output
    // cube is repeated.
    if (!params.moore()) {
        if (int m = parse_literal_field(FieldSide::Output, parts.output, params.names, params.outputCount,
                                        checked.outputBits, &checked.outputCubes, &checked.inputCubes))
            return refuse(m);
    }
    make_cubes_disjoint(checked, params.moore());
    label = std::move(checked);
    return {};
}

}  // namespace

// An empty text checks the label's stored text again, which is how check_label_list uses it. The
// new bits and cubes go into label, but label.text is not changed here, so storing a newly typed
// text is up to the caller.
GraphCheck check_label(const GraphParams& params, CLabel& label, std::string_view text) {
    if (text.empty()) text = label.text;
    LabelParts parts;
    GraphCheck check = split_label(params, without_leading_blanks(text), parts);
    if (!check.ok()) return check;
    return params.binaryLabels() ? check_binary_label(params, label, parts)
                                 : check_alphanumeric_label(params, label, parts);
}

GraphCheck check_label_list(const GraphParams& params, CLabelList& list) {
    for (CLabel& label : list.labels) {
        GraphCheck check = check_label(params, label);
        if (!check.ok()) return check;
    }
    return {};
}

GraphCheck check_states_and_labels(const GraphParams& params, StateGraph& graph) {
    for (const auto& state : graph.states) {
        // Binary Moore outputs are kept as bits and alphanumeric ones as typed text, so the source
        // depends on the label format. States are only read here, while the labels get fresh bits
        // and cubes.
        const std::string_view output = params.binaryLabels() ? state->outputBits : state->outputText;
        GraphCheck check = check_state(params, state->name, params.moore() ? output : std::string_view{});
        if (!check.ok()) return check;
        for (const auto& arc : state->arcs) {
            if (!arc->labels) continue;
            check = check_label_list(params, *arc->labels);
            if (!check.ok()) return check;
        }
    }
    return {};
}

// Works on pairs of input cubes and edits them in place. For "1--" and "-1-" the first place where
// just one cube has '-' is 0, so the second becomes "01-" and the two no longer overlap. When the
// Mealy cube lists have equal length, pairs with different outputs are left alone.
void make_cubes_disjoint(CLabel& label, bool moore) {
    std::vector<std::string>& cubes = label.inputCubes;
    const bool mealy = !moore && label.outputCubes.size() == cubes.size();
    for (std::size_t p = 0; p < cubes.size(); ++p) {
        std::string w = cubes[p];
        bool changed = false;
        for (std::size_t q = 0; q < cubes.size(); ++q) {
            if (mealy && label.outputCubes[p] != label.outputCubes[q]) continue;
            std::string& other = cubes[q];
            // Cubes with a "0" against a "1" somewhere share no input combination already.
            if (cubes_conflict(w, other)) continue;
            for (std::size_t j = 0; j < w.size() && j < other.size(); ++j) {
                if ((w[j] == '-') == (other[j] == '-')) continue;
                if (w[j] == '-') {
                    w[j] = complement(other[j]);
                    changed = true;
                } else {
                    other[j] = complement(w[j]);
                }
                // One place is enough: the two cubes now hold opposite values there.
                break;
            }
        }
        // Written back after the inner loop, which also discards anything the turn with q equal to
        // p wrote into cubes[p].
        if (changed) cubes[p] = std::move(w);
    }
}

}  // namespace vrx
