// Reading a combinational BLIF model into a PLA table document.

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "interchange/blif.h"
#include "interchange/blif_collapse.h"
#include "interchange/table_document.h"
#include "terms/bits.h"
#include "terms/cover.h"
#include "terms/term_text.h"

namespace vrx {

namespace {

// One bit per signal must fit the 32-bit `care`, `ones` and `outputs` masks used below, so a
// larger limit would overflow the shifts.
constexpr int kMaxSignals = 32;  // inputs and outputs of a PLA table

// A statement: its tokens and the line it starts on.
struct Statement {
    // Counted from 1. For a statement joined from several lines it is the first of them, which is
    // the line named in error messages.
    int line = 0;
    // Not empty in a statement that `statements` returns; `parse` relies on this when it takes
    // `front()` without a test.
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
        // The order of the three steps matters: the carriage return goes first, or it would hide a
        // trailing backslash in a CRLF file, and the comment goes before the backslash test, so a
        // backslash inside a comment does not continue the line.
        if (const auto hash = physical.find('#'); hash != std::string::npos) physical.erase(hash);
        // Only the first physical line of a statement sets `start`. `pending` is non-empty from
        // then on, because even an empty continued line adds a space to it.
        if (pending.empty()) start = line;
        const bool continued = !physical.empty() && physical.back() == '\\';
        if (continued) physical.pop_back();
        // The added space keeps the last word of this line apart from the first word of the next
        // one when the two are joined.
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

// The cover of one .names block. Each row has exactly one character per fanin, so a node without
// fanins holds empty strings as rows, and their presence alone tells constant 1 or 0 from no rows.
struct Node {
    int line = 0;
    std::vector<std::string> fanins;
    std::vector<std::string> rows;  // input planes
    bool on_set = true;             // rows give the 1s (else the 0s)
};

// The order of `inputs` and `outputs` is the order of the columns in the resulting table, and it
// also decides which mask bit belongs to which input.
struct Model {
    std::vector<std::string> inputs;
    std::vector<std::string> outputs;
    std::map<std::string, Node> nodes;  // by the signal they drive
};

// Thrown by value from the parsing and checking steps and turned into the result's message in
// `read_blif`, so the helpers need no error return of their own.
struct Failure {
    std::string text;
};

std::string at(int line, const std::string& text) { return "line " + std::to_string(line) + ": " + text; }

// Timing and area annotations that do not change the function.
bool is_annotation(const std::string& keyword) {
    // These keywords are skipped rather than refused. Like other dot keywords they still end the
    // cover before them, as `parse` resets `cover` before it looks at the keyword.
    static const std::set<std::string> kAnnotations{".default_input_arrival", ".default_output_required",
                                                    ".default_input_drive",   ".default_output_load",
                                                    ".input_arrival",         ".output_required",
                                                    ".input_drive",           ".output_load",
                                                    ".area",                  ".delay",
                                                    ".wire_load_slope",       ".wire",
                                                    ".default_max_input_load", ".max_input_load"};
    return kAnnotations.count(keyword) != 0;
}

// Works statement by statement with one piece of state, `cover`: a .names opens it, rows without a
// leading dot go into it, and the next dot keyword closes it. References between signals are not
// checked here, since BLIF lets a signal be used before the block that drives it.
Model parse(std::string_view text) {
    Model model;
    bool seen_model = false;
    Node* cover = nullptr;  // the .names whose rows follow
    for (const Statement& s : statements(text)) {
        const std::string& keyword = s.tokens.front();
        if (keyword.front() != '.') {
            if (!cover) throw Failure{at(s.line, "a cover row outside a .names block")};
            // The fanin count fixes the row's shape. With two fanins a row is like "1- 1", two
            // tokens; with none it is the output bit alone, and the plane stays empty.
            const std::size_t k = cover->fanins.size();
            const std::string plane = k == 0 ? std::string() : s.tokens.front();
            const std::size_t expected_tokens = k == 0 ? 1 : 2;
            if (s.tokens.size() != expected_tokens)
                throw Failure{at(s.line, "a cover row must be " + std::string(k == 0 ? "one output bit" : "an input plane and one output bit"))};
            const std::string& bit = s.tokens.back();
            if (plane.size() != k || plane.find_first_not_of("01-") != std::string::npos)
                throw Failure{at(s.line, "the input plane must have " + std::to_string(k) + " characters of 0, 1 and -")};
            if (bit != "0" && bit != "1") throw Failure{at(s.line, "the output bit must be 0 or 1")};
            // The first row sets the polarity and later rows must agree with it, because a node
            // keeps a single `on_set` for all its rows.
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
            // Appends, so several .inputs statements add up in file order; .outputs works the same
            // way.
            model.inputs.insert(model.inputs.end(), s.tokens.begin() + 1, s.tokens.end());
        } else if (keyword == ".outputs") {
            model.outputs.insert(model.outputs.end(), s.tokens.begin() + 1, s.tokens.end());
        } else if (keyword == ".names") {
            if (s.tokens.size() < 2) throw Failure{at(s.line, ".names needs at least the signal it drives")};
            const std::string& output = s.tokens.back();
            // Must come before `nodes[output]`, which would create the entry and make each signal
            // look driven already.
            if (model.nodes.count(output) != 0) throw Failure{at(s.line, "signal '" + output + "' is driven twice")};
            // References to elements of a std::map survive later insertions, so `cover` may point
            // at the node while the model grows.
            Node& node = model.nodes[output];
            node.line = s.line;
            // The tokens between the keyword and the last name. For ".names a b f" these are a and
            // b; for ".names f" the range is empty and f is a constant.
            node.fanins.assign(s.tokens.begin() + 1, s.tokens.end() - 1);
            cover = &node;
        } else if (keyword == ".end") {
            // Statements after .end are neither interpreted nor checked.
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
        // An output may name an input directly; `direct_products` then gives it a single-literal
        // product.
        if (inputs.count(output) == 0 && model.nodes.count(output) == 0)
            throw Failure{"output '" + output + "' is driven by nothing"};
    }

    // Depth-first from every output with an explicit stack: a chain of many thousand
    // signals must not exhaust the call stack.
    std::vector<std::string> order;
    std::map<std::string, int> state;  // 1 visiting, 2 done
    struct Visit {
        // Points at the key inside the model's map, which is const here, so the pointer stays
        // valid while the stack grows and moves its entries.
        const std::string* signal;
        const Node* node;
        std::size_t next_fanin = 0;
    };
    std::vector<Visit> stack;
    // Enters a signal used on `line`: a node not yet ordered goes on the stack.
    auto enter = [&](const std::string& signal, int line) {
        // Inputs are the leaves of the search; they take no place in the order, as `network_of`
        // numbers them on its own.
        if (inputs.count(signal) != 0) return;
        const auto it = model.nodes.find(signal);
        if (it == model.nodes.end()) throw Failure{at(line, "signal '" + signal + "' is used but never driven")};
        // A signal met for the first time gets 0 here, the value for not yet visited.
        int& mark = state[signal];
        if (mark == 2) return;
        // Mark 1 means the signal is still on the stack below, so reaching it again closes a loop.
        // If a reads b and b reads a, entering a, then b, then a again ends here.
        if (mark == 1) throw Failure{at(it->second.line, "signal '" + signal + "' depends on itself (a loop)")};
        mark = 1;
        stack.push_back(Visit{&it->first, &it->second});
    };
    for (const std::string& output : model.outputs) {
        enter(output, 0);
        while (!stack.empty()) {
            Visit& top = stack.back();
            if (top.next_fanin < top.node->fanins.size()) {
                // The index moves on before `enter` is called, so the search resumes at the next
                // fanin when this one is done. `fanin` refers to a string in the model, not in the
                // stack, and outlives a reallocation.
                const std::string& fanin = top.node->fanins[top.next_fanin++];
                enter(fanin, top.node->line);  // may reallocate the stack: `top` is not used after
                continue;
            }
            // Reached only when all fanins are done, which is what puts each node behind its
            // fanins in `order`. A node shared by several readers is marked 2 here and later
            // skipped.
            state[*top.signal] = 2;
            order.push_back(*top.signal);
            stack.pop_back();
        }
    }
    return order;
}

// The products of an output given as an on-set cover over primary inputs alone, as the file
// lists them, or as a constant; none when the output needs collapsing.
std::optional<std::vector<Product>> direct_products(const Model& model, const std::string& output,
                                                    const std::map<std::string, int>& position) {
    const int n = static_cast<int>(model.inputs.size());
    // Input 0 takes the highest of the n bits: with n = 3, input 0 is 4, input 1 is 2 and input 2
    // is 1.
    const auto bit_of = [&](int input) { return std::uint32_t{1} << (n - 1 - input); };
    if (const auto input = position.find(output); input != position.end())  // an output that is an input
        return std::vector<Product>{Product{.care = bit_of(input->second), .ones = bit_of(input->second)}};
    const Node& node = model.nodes.at(output);
    if (node.fanins.empty()) {  // a constant: 1 when a row gives the 1s
        // A default Product has no care bits, so it holds for each input combination: constant 1.
        // No product at all is constant 0, which covers both a missing row and a row of 0.
        if (!node.rows.empty() && node.on_set) return std::vector<Product>{Product{}};
        return std::vector<Product>{};
    }
    // Rows that list the 0s would need a complement, which is left to the collapse.
    if (!node.on_set) return std::nullopt;
    std::vector<Product> products;
    for (const std::string& row : node.rows) {
        Product cube;
        bool empty = false;
        for (std::size_t i = 0; i < row.size(); ++i) {
            const auto it = position.find(node.fanins[i]);
            // Tested before the '-' below, so a fanin that is not a primary input sends the output
            // to the collapse even when the row ignores it.
            if (it == position.end()) return std::nullopt;
            if (row[i] == '-') continue;
            const std::uint32_t bit = bit_of(it->second);
            const bool one = row[i] == '1';
            // Can happen when a .names lists one input twice. With fanins "a a", row "10" asks for
            // a = 1 and a = 0, matches nothing and is dropped, while "11" is simply the literal a.
            if ((cube.care & bit) != 0 && ((cube.ones & bit) != 0) != one) empty = true;  // x and x' in one row
            cube.care |= bit;
            cube.ones = one ? cube.ones | bit : cube.ones & ~bit;
        }
        if (!empty) products.push_back(cube);
    }
    return products;
}

// The named outputs and the nodes they depend on as numbered signals: the inputs, then those
// nodes in `order`.
BlifNetwork network_of(const Model& model, const std::vector<std::string>& order, const std::vector<std::string>& outputs) {
    std::set<std::string> needed(outputs.begin(), outputs.end());
    // Walking `order` backwards meets each node after all nodes that read it, so one pass finds
    // everything the outputs depend on. Input names land in `needed` too, without effect, as they
    // are not in `order`.
    for (auto signal = order.rbegin(); signal != order.rend(); ++signal)
        if (needed.count(*signal) != 0)
            for (const std::string& fanin : model.nodes.at(*signal).fanins) needed.insert(fanin);

    BlifNetwork network;
    network.inputs = static_cast<int>(model.inputs.size());
    network.names = model.inputs;
    std::map<std::string, int> number;
    for (int i = 0; i < network.inputs; ++i) number[model.inputs[static_cast<std::size_t>(i)]] = i;
    for (const std::string& signal : order) {
        if (needed.count(signal) == 0) continue;
        const Node& node = model.nodes.at(signal);
        BlifGate gate;
        // `at` finds each fanin: it is an input or a needed node placed earlier in `order`. This
        // also gives the gate only fanins with lower numbers than its own, as BlifGate requires.
        for (const std::string& fanin : node.fanins) gate.fanins.push_back(number.at(fanin));
        gate.rows = node.rows;
        gate.on_set = node.on_set;
        // Must be computed before the gate is appended, while `gates.size()` is still this gate's
        // index. With 3 inputs the first gate is signal 3.
        number[signal] = network.inputs + static_cast<int>(network.gates.size());
        network.names.push_back(signal);
        network.gates.push_back(std::move(gate));
    }
    for (const std::string& output : outputs) network.outputs.push_back(number.at(output));
    return network;
}

// Every output's products: as listed for an on-set cover of inputs or a constant; the other
// outputs collapsed together.
CollapseResult output_products(const Model& model, const std::vector<std::string>& order, const CollapseControl& control) {
    std::map<std::string, int> position;
    for (std::size_t i = 0; i < model.inputs.size(); ++i) position[model.inputs[i]] = static_cast<int>(i);
    std::vector<std::vector<Product>> covers(model.outputs.size());
    // Positions in `model.outputs`, parallel to `names`. If only the second of three outputs needs
    // collapsing, this holds {1}, and the collapse's cover 0 goes back to `covers[1]`.
    std::vector<std::size_t> to_collapse;
    std::vector<std::string> names;
    for (std::size_t o = 0; o < model.outputs.size(); ++o) {
        if (std::optional<std::vector<Product>> products = direct_products(model, model.outputs[o], position)) {
            covers[o] = std::move(*products);
        } else {
            to_collapse.push_back(o);
            names.push_back(model.outputs[o]);
        }
    }
    if (!to_collapse.empty()) {
        CollapseResult collapsed = collapse_network(network_of(model, order, names), control);
        // A stop or an error is passed on as it is, and products already found for other outputs
        // are given up with it.
        if (!collapsed.covers) return collapsed;
        for (std::size_t k = 0; k < to_collapse.size(); ++k) covers[to_collapse[k]] = std::move((*collapsed.covers)[k]);
    }
    return {std::move(covers), false, {}};
}

// One row per distinct input part, carrying every output that has it, in the term convention.
Cover joined_outputs(const std::vector<std::vector<Product>>& covers, int n) {
    Cover f{{}, n, static_cast<int>(covers.size())};
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::size_t> row_of;
    for (std::size_t o = 0; o < covers.size(); ++o)
        for (const Product& cube : covers[o]) {
            // The index offered is the one a new row would get; when the input part is already
            // known, `emplace` keeps the old index and `added` is false.
            const auto [it, added] = row_of.emplace(std::pair{cube.ones, cube.care}, f.cubes.size());
            // Example with n = 3, care 101 and ones 100: the free middle bit is set, giving data
            // 110 with mask 101.
            if (added) f.cubes.push_back(Cube{cube.ones | (full_mask(n) & ~cube.care), cube.care, 0});  // '-' is data 1
            // Output o is bit o, counted from the lowest, unlike the inputs. A product listed
            // twice for one output sets the same bit again and stays one row.
            f.cubes[it->second].outputs |= std::uint32_t{1} << o;
        }
    return f;
}

}  // namespace

// Without a stop flag or a progress function the import runs to its end or to an error.
BlifReading read_blif(std::string_view text) { return read_blif(text, CollapseControl{}); }

BlifReading read_blif(std::string_view text, const CollapseControl& control) {
    try {
        // The steps depend on this order: `check_model` bounds the number of inputs and outputs
        // and proves that names resolve, which the shifts and `at` lookups in `output_products`
        // and `joined_outputs` take for granted.
        const Model model = parse(text);
        const std::vector<std::string> order = check_model(model);
        if (auto name = name_with_control_character(model.inputs, model.outputs))
            throw Failure{"the name '" + *name + "' holds a control character"};
        CollapseResult products = output_products(model, order, control);
        // Tested before the missing covers, since a stopped collapse has none either and would
        // otherwise be reported as a failed import.
        if (products.stopped) return {std::nullopt, kBlifImportStopped, true};
        if (!products.covers) throw Failure{products.error};

        const int n = static_cast<int>(model.inputs.size());
        const int m = static_cast<int>(model.outputs.size());
        std::string rows;
        for (const Cube& cube : joined_outputs(*products.covers, n).cubes)
            rows += input_part_text(cube.data, cube.mask, n) + ' ' + output_part_text(cube.outputs, m) + "\r\n";
        VlxDocument doc = binary_table_document(DocKind::PlaTable, model.inputs, model.outputs, std::move(rows));
        return {std::move(doc), {}, false};
    } catch (const Failure& failure) {
        return {std::nullopt, "Cannot import the BLIF model: " + failure.text, false};
    }
}

}  // namespace vrx
