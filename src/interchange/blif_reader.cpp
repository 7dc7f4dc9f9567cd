// Reading a combinational BLIF model into a PLA table document.

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "base/prompter.h"
#include "base/stop_flag.h"
#include "interchange/blif.h"
#include "interchange/table_document.h"
#include "minimize/espresso/espresso.h"
#include "terms/bits.h"
#include "terms/cover.h"
#include "terms/term_text.h"

namespace vrx {

namespace {

constexpr int kMaxSignals = 32;  // inputs and outputs of a PLA table

// A statement: its tokens and the line it starts on.
struct Statement {
    int line = 0;
    std::vector<std::string> tokens;
};

// Comments removed, continuation lines joined, empty lines dropped.
std::vector<Statement> statements(std::string_view text) {
    std::vector<Statement> result;
    std::istringstream in{std::string(text)};
    std::string physical;
    std::string pending;
    int line = 0;
    int start = 0;
    while (std::getline(in, physical)) {
        ++line;
        if (!physical.empty() && physical.back() == '\r') physical.pop_back();
        if (const auto hash = physical.find('#'); hash != std::string::npos) physical.erase(hash);
        if (pending.empty()) start = line;
        const bool continued = !physical.empty() && physical.back() == '\\';
        if (continued) physical.pop_back();
        pending += physical + ' ';
        if (continued) continue;
        std::istringstream words(pending);
        Statement statement{start, {}};
        for (std::string word; words >> word;) statement.tokens.push_back(word);
        if (!statement.tokens.empty()) result.push_back(std::move(statement));
        pending.clear();
    }
    return result;
}

struct Node {
    int line = 0;
    std::vector<std::string> fanins;
    std::vector<std::string> rows;  // input planes
    bool on_set = true;             // rows give the 1s (else the 0s)
};

struct Model {
    std::vector<std::string> inputs;
    std::vector<std::string> outputs;
    std::map<std::string, Node> nodes;  // by the signal they drive
};

struct Failure {
    std::string text;
};

std::string at(int line, const std::string& text) { return "line " + std::to_string(line) + ": " + text; }

// Timing and area annotations that do not change the function.
bool is_annotation(const std::string& keyword) {
    static const std::set<std::string> kAnnotations{".default_input_arrival", ".default_output_required",
                                                    ".default_input_drive",   ".default_output_load",
                                                    ".input_arrival",         ".output_required",
                                                    ".input_drive",           ".output_load",
                                                    ".area",                  ".delay",
                                                    ".wire_load_slope",       ".wire",
                                                    ".default_max_input_load", ".max_input_load"};
    return kAnnotations.count(keyword) != 0;
}

Model parse(std::string_view text) {
    Model model;
    bool seen_model = false;
    Node* cover = nullptr;  // the .names whose rows follow
    for (const Statement& s : statements(text)) {
        const std::string& keyword = s.tokens.front();
        if (keyword.front() != '.') {
            if (!cover) throw Failure{at(s.line, "a cover row outside a .names block")};
            const std::size_t k = cover->fanins.size();
            const std::string plane = k == 0 ? std::string() : s.tokens.front();
            const std::size_t expected_tokens = k == 0 ? 1 : 2;
            if (s.tokens.size() != expected_tokens)
                throw Failure{at(s.line, "a cover row must be " + std::string(k == 0 ? "one output bit" : "an input plane and one output bit"))};
            const std::string& bit = s.tokens.back();
            if (plane.size() != k || plane.find_first_not_of("01-") != std::string::npos)
                throw Failure{at(s.line, "the input plane must have " + std::to_string(k) + " characters of 0, 1 and -")};
            if (bit != "0" && bit != "1") throw Failure{at(s.line, "the output bit must be 0 or 1")};
            if (!cover->rows.empty() && cover->on_set != (bit == "1"))
                throw Failure{at(s.line, "a cover mixes on-set rows (1) and off-set rows (0)")};
            cover->on_set = bit == "1";
            cover->rows.push_back(plane);
            continue;
        }
        cover = nullptr;
        if (keyword == ".model") {
            if (seen_model) throw Failure{at(s.line, "a second .model: only one model without hierarchy can be read")};
            seen_model = true;
        } else if (keyword == ".inputs") {
            model.inputs.insert(model.inputs.end(), s.tokens.begin() + 1, s.tokens.end());
        } else if (keyword == ".outputs") {
            model.outputs.insert(model.outputs.end(), s.tokens.begin() + 1, s.tokens.end());
        } else if (keyword == ".names") {
            if (s.tokens.size() < 2) throw Failure{at(s.line, ".names needs at least the signal it drives")};
            const std::string& output = s.tokens.back();
            if (model.nodes.count(output) != 0) throw Failure{at(s.line, "signal '" + output + "' is driven twice")};
            Node& node = model.nodes[output];
            node.line = s.line;
            node.fanins.assign(s.tokens.begin() + 1, s.tokens.end() - 1);
            cover = &node;
        } else if (keyword == ".end") {
            break;
        } else if (keyword == ".latch" || keyword == ".mlatch" || keyword == ".clock") {
            throw Failure{at(s.line, keyword + ": the model has latches; only a combinational model can become a PLA table")};
        } else if (!is_annotation(keyword)) {
            throw Failure{at(s.line, keyword + " is not supported; only .model, .inputs, .outputs and .names can be read")};
        }
    }
    return model;
}

// Checks names and references; answers the signals in an order where every node follows its fanins.
std::vector<std::string> check_model(const Model& model) {
    if (model.inputs.empty()) throw Failure{"the model has no .inputs"};
    if (model.outputs.empty()) throw Failure{"the model has no .outputs"};
    if (model.inputs.size() > kMaxSignals || model.outputs.size() > kMaxSignals)
        throw Failure{"a PLA table holds at most 32 inputs and 32 outputs; the model has " +
                      std::to_string(model.inputs.size()) + " and " + std::to_string(model.outputs.size())};
    std::set<std::string> inputs;
    for (const std::string& input : model.inputs) {
        if (!inputs.insert(input).second) throw Failure{"input '" + input + "' is listed twice"};
        if (const auto it = model.nodes.find(input); it != model.nodes.end())
            throw Failure{at(it->second.line, "input '" + input + "' is driven by a .names")};
    }
    std::set<std::string> outputs;
    for (const std::string& output : model.outputs) {
        if (!outputs.insert(output).second) throw Failure{"output '" + output + "' is listed twice"};
        if (inputs.count(output) == 0 && model.nodes.count(output) == 0)
            throw Failure{"output '" + output + "' is driven by nothing"};
    }

    std::vector<std::string> order;
    std::map<std::string, int> state;  // 1 visiting, 2 done
    std::function<void(const std::string&, int)> visit = [&](const std::string& signal, int line) {
        if (inputs.count(signal) != 0) return;
        const auto it = model.nodes.find(signal);
        if (it == model.nodes.end()) throw Failure{at(line, "signal '" + signal + "' is used but never driven")};
        int& mark = state[signal];
        if (mark == 2) return;
        if (mark == 1) throw Failure{at(it->second.line, "signal '" + signal + "' depends on itself (a loop)")};
        mark = 1;
        for (const std::string& fanin : it->second.fanins) visit(fanin, it->second.line);
        mark = 2;
        order.push_back(signal);
    };
    for (const std::string& output : model.outputs) visit(output, 0);
    return order;
}

// The cubes of an on-set cover whose fanins are all primary inputs; none when that is not so.
std::optional<std::vector<Cube>> direct_cubes(const Model& model, const std::string& output,
                                              const std::map<std::string, int>& position) {
    const int n = static_cast<int>(model.inputs.size());
    if (position.count(output) != 0) {  // an output that is an input: one literal
        const std::uint32_t bit = std::uint32_t{1} << (n - 1 - position.at(output));
        return std::vector<Cube>{Cube{full_mask(n), bit, 0}};
    }
    const Node& node = model.nodes.at(output);
    if (!node.on_set && !node.rows.empty()) return std::nullopt;
    std::vector<Cube> cubes;
    for (const std::string& row : node.rows) {
        Cube cube{full_mask(n), 0, 0};
        bool empty = false;
        for (std::size_t i = 0; i < row.size(); ++i) {
            const auto it = position.find(node.fanins[i]);
            if (it == position.end()) return std::nullopt;
            if (row[i] == '-') continue;
            const std::uint32_t bit = std::uint32_t{1} << (n - 1 - it->second);
            const bool one = row[i] == '1';
            if ((cube.mask & bit) != 0 && ((cube.data & bit) != 0) != one) empty = true;  // x and x' in one row
            cube.mask |= bit;
            cube.data = one ? cube.data | bit : cube.data & ~bit;
        }
        if (!empty) cubes.push_back(cube);
    }
    return cubes;
}

bool node_value(const Node& node, const std::map<std::string, bool>& values) {
    for (const std::string& row : node.rows) {
        bool match = true;
        for (std::size_t i = 0; i < row.size() && match; ++i)
            if (row[i] != '-') match = values.at(node.fanins[i]) == (row[i] == '1');
        if (match) return node.on_set;
    }
    return !node.on_set;
}

// Every output's on-set by evaluating the network for each input combination, minimized.
Cover collapse(const Model& model, const std::vector<std::string>& order) {
    const int n = static_cast<int>(model.inputs.size());
    const int m = static_cast<int>(model.outputs.size());
    if (n > kBlifCollapseInputs)
        throw Failure{"the model has internal signals or off-set covers and more than " +
                      std::to_string(kBlifCollapseInputs) + " inputs; it is too large to collapse into a PLA table"};
    Cover f{{}, n, m};
    std::map<std::string, bool> values;
    for (std::uint32_t x = 0; x < (std::uint32_t{1} << n); ++x) {
        for (int i = 0; i < n; ++i) values[model.inputs[static_cast<std::size_t>(i)]] = ((x >> (n - 1 - i)) & 1u) != 0;
        for (const std::string& signal : order) values[signal] = node_value(model.nodes.at(signal), values);
        std::uint32_t outputs = 0;
        for (int o = 0; o < m; ++o)
            if (values.at(model.outputs[static_cast<std::size_t>(o)])) outputs |= std::uint32_t{1} << o;
        if (outputs != 0) f.cubes.push_back(Cube{x, full_mask(n), outputs});
    }
    Cover d{{}, n, m};
    StopFlag stop;
    SilentPrompter quiet;
    if (!f.cubes.empty()) espresso_II(f, d, EspressoRoutine::MultipleOutput, stop, quiet);
    return f;
}

Cover pla_cover(const Model& model, const std::vector<std::string>& order) {
    const int n = static_cast<int>(model.inputs.size());
    const int m = static_cast<int>(model.outputs.size());
    std::map<std::string, int> position;
    for (int i = 0; i < n; ++i) position[model.inputs[static_cast<std::size_t>(i)]] = i;
    Cover f{{}, n, m};
    for (int o = 0; o < m; ++o) {
        const auto cubes = direct_cubes(model, model.outputs[static_cast<std::size_t>(o)], position);
        if (!cubes) return collapse(model, order);
        for (Cube cube : *cubes) {
            auto same = std::find_if(f.cubes.begin(), f.cubes.end(),
                                     [&](const Cube& c) { return c.data == cube.data && c.mask == cube.mask; });
            if (same != f.cubes.end()) same->outputs |= std::uint32_t{1} << o;
            else f.cubes.push_back(Cube{cube.data, cube.mask, std::uint32_t{1} << o});
        }
    }
    return f;
}

}  // namespace

BlifReading read_blif(std::string_view text) {
    try {
        const Model model = parse(text);
        const std::vector<std::string> order = check_model(model);
        const Cover cover = pla_cover(model, order);

        const int n = static_cast<int>(model.inputs.size());
        const int m = static_cast<int>(model.outputs.size());
        std::string rows;
        for (const Cube& cube : cover.cubes)
            rows += input_part_text(cube.data, cube.mask, n) + ' ' + output_part_text(cube.outputs, m) + "\r\n";
        VlxDocument doc = binary_table_document(DocKind::PlaTable, model.inputs, model.outputs, std::move(rows));
        return {std::move(doc), {}};
    } catch (const Failure& failure) {
        return {std::nullopt, "Cannot import the BLIF model: " + failure.text};
    }
}

}  // namespace vrx
