/*
 * Turns a machine and its state codes into minimized two-level logic and prints it.
 * encoded_pla_text lays the functions out as a PLA, encoded_functions reads that text back, and
 * synthesize_machine minimizes them into one cover shared by all outputs, which the three
 * synthesized_ writers print. Everything hangs on one column order: machine inputs then state
 * bits, next-state bits then machine outputs, with a code's first character as the first state
 * bit. There must be at least one state, and one code of equal width for each.
 */
#include "machine/machine_synthesis.h"

#include <algorithm>

#include "interchange/identifiers.h"
#include "minimize/strong/espresso.h"

namespace vrx {

namespace {

// A blank would split a name in two on a .ilb or .ob line and # would begin a comment. Columns are
// matched by position, so the names can be left out when one is unfit.
bool token(const std::string& name) { return !name.empty() && name.find_first_of(" \t#|") == std::string::npos; }

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += " " + name;
    return text;
}

bool is_one_hot(const StateCodes& codes) {
    return codes.size() > 1 && codes.size() == codes.front().size() &&
           std::all_of(codes.begin(), codes.end(), [](const std::string& c) { return std::count(c.begin(), c.end(), '1') == 1; });
}

// The rows of codes no state has: every bit pattern of their width but the states' codes.
std::vector<std::string> unused_codes(const StateCodes& codes, bool one_hot) {
    const std::size_t width = codes.front().size();
    std::vector<std::string> rows;
    // Cubes stand in for single codes here: width 4 takes 1 + 6 = 7 rows for 12 unused patterns.
    // The pair rows overlap, 1110 lying in three of them, which does not matter as all say don't
    // care.
    if (one_hot) {  // no one, or two ones and anything
        rows.push_back(std::string(width, '0'));
        for (std::size_t i = 0; i < width; ++i)
            for (std::size_t j = i + 1; j < width; ++j) {
                std::string row(width, '-');
                row[i] = row[j] = '1';
                rows.push_back(row);
            }
        return rows;
    }
    // Listing ends at 2^20 = 1048576 patterns. Wider codes get no rows, and type fd reads unlisted
    // combinations as 0, so the states' own rows keep their meaning and only freedom for the
    // minimizer is lost.
    if (width > 20) return rows;
    for (std::uint32_t value = 0; value < (1u << width); ++value) {
        std::string code;
        for (int b = static_cast<int>(width) - 1; b >= 0; --b) code += ((value >> b) & 1u) != 0 ? '1' : '0';
        if (std::find(codes.begin(), codes.end(), code) == codes.end()) rows.push_back(code);
    }
    return rows;
}

// A function's cover as a sum of products over the named signals ('1'/'0' literals).
template <typename Literal>
std::string sum_of_products(const SynthesizedMachine& r, int output, Literal literal, const char* product_join,
                            const char* sum_join, const char* zero) {
    const wide::Layout layout = r.pla.layout();
    std::string sum;
    for (const wide::Cube& c : r.cover) {
        if (!layout.has_output(c, output)) continue;
        std::string product;
        for (int i = 0; i < layout.inputs(); ++i) {
            // Field 3 admits both values, so the variable drops out of the product; 2 asks for a
            // one and 1 for a zero.
            const unsigned field = layout.field(c, i);
            if (field == 3) continue;
            if (!product.empty()) product += product_join;
            product += literal(i, field == 2);
        }
        if (!sum.empty()) sum += sum_join;
        // A product with no literals left is true for every input, hence the constant 1.
        sum += product.empty() ? std::string("1'b1") : "(" + product + ")";
    }
    return sum.empty() ? std::string(zero) : sum;
}

}  // namespace

std::string encoded_pla_text(const Machine& machine, const StateCodes& codes) {
    const std::size_t n = machine.inputs.size();
    const std::size_t w = codes.front().size();
    const std::size_t m = machine.outputs.size();
    std::string text = ".i " + std::to_string(n + w) + "\n.o " + std::to_string(w + m) + "\n.type fd\n";
    // One-hot codes of many states are told apart by their one bit alone: a state's rows test
    // only that bit, and the codes no state has are not listed (their pairs of ones would be
    // too many). Fewer states get every unused code as a don't care, which gives more sharing.
    const bool one_hot = is_one_hot(codes) && codes.size() > kOneHotStates;
    std::string rows;
    for (std::size_t s = 0; s < machine.states.size(); ++s) {
        const MachineState& state = machine.states[s];
        std::string present = codes[s];
        if (one_hot) std::replace(present.begin(), present.end(), '0', '-');
        for (const MachineTransition& t : state.transitions) {
            std::string next = t.next < 0 ? std::string(w, '-') : codes[static_cast<std::size_t>(t.next)];
            // Heading 1-, present code 01, next code 10 and output 1 give the row 1-01 101. An
            // unspecified next state puts dashes in all next-state columns, leaving them to the
            // minimizer.
            rows += t.heading + present + " " + next + (machine.moore ? state.outputs : t.outputs) + "\n";
        }
        // Moore outputs otherwise reach the PLA only on transition rows, so without this row the
        // outputs of a state that has none would be read as 0.
        if (machine.moore && state.transitions.empty())
            rows += std::string(n, '-') + present + " " + std::string(w, '-') + state.outputs + "\n";
    }
    if (!one_hot)
        for (const std::string& code : unused_codes(codes, is_one_hot(codes)))
            rows += std::string(n, '-') + code + " " + std::string(w + m, '-') + "\n";
    std::vector<std::string> names = machine.inputs, outs;
    for (std::size_t b = 0; b < w; ++b) names.push_back("Q" + std::to_string(b + 1));
    for (std::size_t b = 0; b < w; ++b) outs.push_back("next_Q" + std::to_string(b + 1));
    outs.insert(outs.end(), machine.outputs.begin(), machine.outputs.end());
    if (std::all_of(names.begin(), names.end(), token) && std::all_of(outs.begin(), outs.end(), token))
        text += ".ilb" + joined(names) + "\n.ob" + joined(outs) + "\n";
    return "# " + comment_text(machine.title) + ": next-state bits and outputs of the encoded machine; reset state code " +
           codes.front() + "\n" + text + rows + ".e\n";
}

wide::Pla encoded_functions(const Machine& machine, const StateCodes& codes) {
    // Going through the text gives the minimizer exactly what encoded_pla_text hands out. The
    // result is taken directly, so the rows written there must stay readable to read_pla.
    wide::PlaRead read = wide::read_pla(encoded_pla_text(machine, codes));
    return std::move(*read.pla);
}

SynthesizedMachine synthesize_machine(const Machine& machine, const StateCodes& codes) {
    SynthesizedMachine r;
    r.title = machine.title;
    r.inputs = machine.inputs;
    r.outputs = machine.outputs;
    for (std::size_t b = 0; b < codes.front().size(); ++b) r.stateVariables.push_back("Q" + std::to_string(b + 1));
    r.codes = codes;
    r.resetCode = codes.front();
    r.pla = encoded_functions(machine, codes);
    r.cover = wide::espresso_strong(r.pla.layout(), r.pla.on, wide::dont_cares(r.pla));
    const wide::Layout layout = r.pla.layout();
    // A cube counts once however many outputs share it: input part 1-01 adds 3 literals.
    for (const wide::Cube& c : r.cover)
        for (int i = 0; i < layout.inputs(); ++i) r.literals += layout.field(c, i) == 3 ? 0 : 1;
    return r;
}

SynthesizedMachine synthesize_best(const Machine& machine, Encoding& chosen) {
    const std::vector<Encoding> tried{Encoding::Adjacency, Encoding::Binary, Encoding::Gray, Encoding::OneHot};
    std::optional<SynthesizedMachine> best;
    for (Encoding encoding : tried) {
        SynthesizedMachine r = synthesize_machine(machine, encode_states(machine, encoding));
        // Only a strict gain replaces the best: 12 literals in 5 cubes beat 12 in 6, but on a full
        // tie the encoding tried earlier stays. chosen changes together with best, so it ends on
        // the winner.
        if (!best || r.literals < best->literals ||
            (r.literals == best->literals && r.cover.size() < best->cover.size())) {
            best = std::move(r);
            chosen = encoding;
        }
    }
    return std::move(*best);
}

std::string synthesized_pla(const SynthesizedMachine& r) {
    wide::Pla header = r.pla;
    // Minimizing has settled every don't care, so the cover's rows state the on-set alone and the
    // type has to say so.
    header.type = PlaType::F;
    std::vector<std::string> ins = r.inputs, outs;
    ins.insert(ins.end(), r.stateVariables.begin(), r.stateVariables.end());
    for (const std::string& q : r.stateVariables) outs.push_back("next_" + q);
    outs.insert(outs.end(), r.outputs.begin(), r.outputs.end());
    header.input_names_given = std::all_of(ins.begin(), ins.end(), token);
    header.output_names_given = std::all_of(outs.begin(), outs.end(), token);
    header.input_names = ins;
    header.output_names = outs;
    return "# " + comment_text(r.title) + ": next-state bits and outputs of the encoded machine; reset state code " +
           r.resetCode + "\n" + wide::write_pla(header, r.cover);
}

std::string synthesized_blif(const SynthesizedMachine& r) {
    IdentifierSpace space(blif_rules());
    const std::string model = space.claim(r.title);
    // Inputs, outputs, latch outputs and latch inputs share one set of net names in a BLIF model,
    // so all are claimed from the same space.
    const std::vector<std::string> ins = space.claim_all(r.inputs);
    const std::vector<std::string> outs = space.claim_all(r.outputs);
    const std::vector<std::string> state = space.claim_all(r.stateVariables);
    NameList nextNames;
    for (const std::string& q : r.stateVariables) nextNames.push_back("next_" + q);
    const std::vector<std::string> next = space.claim_all(nextNames);
    // fanin and signals must keep the order of the PLA's input and output columns, since the loops
    // below match them to cube fields by position alone.
    std::vector<std::string> fanin = ins;
    fanin.insert(fanin.end(), state.begin(), state.end());
    std::vector<std::string> signals = next;
    signals.insert(signals.end(), outs.begin(), outs.end());

    std::string text = "# " + comment_text(r.title) + " written by Vorlix: encoded, minimized machine.\n.model " + model +
                       "\n.inputs" + joined(ins) + "\n.outputs" + joined(outs) + "\n";
    // The last field is the latch's initial value: the reset code is where the model starts, and
    // there is no reset input.
    for (std::size_t b = 0; b < state.size(); ++b)
        text += ".latch " + next[b] + " " + state[b] + " " + r.resetCode[b] + "\n";
    const wide::Layout layout = r.pla.layout();
    for (std::size_t k = 0; k < signals.size(); ++k) {
        text += ".names" + joined(fanin) + " " + signals[k] + "\n";
        bool any = false;
        for (const wide::Cube& c : r.cover) {
            if (!layout.has_output(c, static_cast<int>(k))) continue;
            for (int i = 0; i < layout.inputs(); ++i) text += "?01-"[layout.field(c, i)];
            text += " 1\n";
            any = true;
        }
        // A function without cubes is constant 0, written as one row that puts every input
        // combination in the off-set.
        if (!any) text += std::string(fanin.size(), '-') + " 0\n";
    }
    return text + ".end\n";
}

std::string synthesized_verilog(const SynthesizedMachine& r) {
    IdentifierSpace space(verilog_rules());
    const std::string module = space.claim(r.title);
    // Reserved before the ports are claimed, so that an input called clk or state does not clash
    // with a signal the module declares itself.
    for (const char* own : {"clk", "reset", "state", "next_state"}) space.reserve(own);
    const std::vector<std::string> ins = space.claim_all(r.inputs);
    const std::vector<std::string> outs = space.claim_all(r.outputs);
    const std::size_t w = r.stateVariables.size();
    const std::string top = std::to_string(w - 1);
    auto literal = [&](int i, bool one) {
        // State columns run from the top bit down, so that a code reads unchanged as a Verilog
        // binary number. With 2 inputs and w = 3, column 2 is state[2] and column 4 is state[0];
        // the next_state assignments below reverse their index the same way.
        const std::string name = static_cast<std::size_t>(i) < ins.size()
                                     ? ins[static_cast<std::size_t>(i)]
                                     : "state[" + std::to_string(w - 1 - (static_cast<std::size_t>(i) - ins.size())) + "]";
        return one ? name : "~" + name;
    };
    std::string text = "// " + comment_text(r.title) + " written by Vorlix: encoded, minimized machine; state bits first to "
                       "last are state[" + top + "] to state[0], reset code " + r.resetCode + ".\nmodule " + module +
                       " (\n  input  wire clk,\n  input  wire reset";
    for (const std::string& in : ins) text += ",\n  input  wire " + in;
    for (const std::string& out : outs) text += ",\n  output wire " + out;
    text += "\n);\n  reg [" + top + ":0] state;\n  wire [" + top + ":0] next_state;\n";
    for (std::size_t b = 0; b < w; ++b)
        text += "  assign next_state[" + std::to_string(w - 1 - b) + "] = " +
                sum_of_products(r, static_cast<int>(b), literal, " & ", " | ", "1'b0") + ";\n";
    // Machine outputs come after the w next-state columns: with w = 3 the first is column 3.
    for (std::size_t o = 0; o < outs.size(); ++o)
        text += "  assign " + outs[o] + " = " + sum_of_products(r, static_cast<int>(w + o), literal, " & ", " | ", "1'b0") + ";\n";
    // Reset is synchronous: it is looked at only on a rising clock edge, where it takes precedence
    // over next_state.
    text += "  always @(posedge clk)\n    if (reset) state <= " + std::to_string(w) + "'b" + r.resetCode +
            ";\n    else state <= next_state;\nendmodule\n";
    return text;
}

}  // namespace vrx
