#include "sequential/flip_flops.h"

#include <optional>

#include "input/term_intake.h"
#include "terms/bits.h"

namespace vrx {

namespace {

constexpr int kStateVarsPerPass = 8;  // SR and JK: 16 functions a pass

// The list a transition q -> q+ puts into one flip-flop function: 1, 0, or none (don't care).
using Entry = std::optional<bool>;

struct FlipFlopEntries {
    Entry first;   // D, T, S or J
    Entry second;  // R or K
};

FlipFlopEntries entries(FlipFlopType type, bool q, bool next) {
    switch (type) {
        case FlipFlopType::D: return {next, std::nullopt};
        case FlipFlopType::T: return {q != next, std::nullopt};
        case FlipFlopType::SR:
            if (!q) return {next, next ? Entry{false} : std::nullopt};
            return {next ? std::nullopt : Entry{false}, !next};
        case FlipFlopType::JK:
            if (!q) return {next, std::nullopt};
            return {std::nullopt, !next};
    }
    return {};
}

bool two_functions(FlipFlopType type) { return type == FlipFlopType::SR || type == FlipFlopType::JK; }

std::string_view letters(FlipFlopType type) {
    switch (type) {
        case FlipFlopType::D: return "D";
        case FlipFlopType::T: return "T";
        case FlipFlopType::SR: return "SR";
        case FlipFlopType::JK: return "JK";
    }
    return "D";
}

void put(PassFunction& function, const PassTerm& term, Entry entry) {
    if (!entry) return;
    (*entry ? function.ones : function.zeros).push_back(term);
}

std::uint16_t code_of(const CState& table, int row) {
    const auto index = static_cast<std::size_t>(row);
    return index < table.stateCodes.size() ? table.stateCodes[index] : static_cast<std::uint16_t>(row);
}

const NameList& state_var_names(const CState& table) { return table.names.names(names_list::StateVariables); }

std::string state_var_name(const CState& table, int v) {
    const NameList& names = state_var_names(table);
    const auto index = static_cast<std::size_t>(v);
    return index < names.size() ? names[index] : "Q" + std::to_string(v + 1);
}

std::vector<std::string> names_of_variables(const CState& table, bool withInputs) {
    std::vector<std::string> names;
    if (withInputs) {
        const NameList& inputs = table.names.names(names_list::Variables);
        for (int i = 0; i < table.params.inputCount; ++i)
            names.push_back(static_cast<std::size_t>(i) < inputs.size() ? inputs[static_cast<std::size_t>(i)]
                                                                        : "X" + std::to_string(i + 1));
    }
    for (int v = 0; v < table.stateVarCount; ++v) names.push_back(state_var_name(table, v));
    return names;
}

// The (value, care) pair of output character `position` of a packed row.
std::optional<bool> packed_output(const StateRow& row, int position) {
    const auto word = static_cast<std::size_t>(position / 32);
    const int bit = position % 32;
    if (!TestBit(row.outCare[word], bit)) return std::nullopt;
    return TestBit(row.outValue[word], bit);
}

}  // namespace

FlipFlopType flip_flop_type(char code) {
    switch (code) {
        case '1': return FlipFlopType::T;
        case '2': return FlipFlopType::SR;
        case '3': return FlipFlopType::JK;
        default: return FlipFlopType::D;
    }
}

FlipFlopDialog FlipFlopDialog::ForTable(const CState& table) {
    FlipFlopDialog dialog;
    dialog.flipFlopType = static_cast<char>(flip_flop_type(table.flipFlopType));
    return dialog;
}

void FlipFlopDialog::ChooseAssignmentOption(bool display) {
    displayAssignment = display;
    typeRadiosEnabled = !display;
}

FlipFlopAction ApplyFlipFlopDialog(CState& table, const FlipFlopDialog& dialog) {
    if (dialog.displayAssignment) return FlipFlopAction::ShowAssignmentDialog;
    table.flipFlopType = static_cast<char>(flip_flop_type(dialog.flipFlopType));
    return FlipFlopAction::Simplify;
}

std::vector<PassRange> FlipFlopPassRanges(FlipFlopType type, int stateVars) {
    if (stateVars <= 0) return {};
    if (!two_functions(type) || stateVars <= kStateVarsPerPass) return {{0, stateVars - 1}};
    return {{0, kStateVarsPerPass - 1}, {kStateVarsPerPass, stateVars - 1}};
}

bool PassFitsInTerms(const CState& table) { return table.params.inputCount + table.stateVarCount <= 32; }

PassTerm TransitionTerm(const CState& table, int row, int column) {
    const int n = table.params.inputCount;
    const int k = table.stateVarCount;
    const auto j = static_cast<std::size_t>(column);
    const std::uint32_t inputs = full_mask(n);
    const std::uint32_t state = full_mask(k);
    const std::uint64_t value = (std::uint64_t{table.headingValues[j] & inputs} << k) | (code_of(table, row) & state);
    const std::uint64_t care = (std::uint64_t{table.headingMasks[j] & inputs} << k) | state;
    return {static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(care)};
}

StateTablePass FlipFlopPass(const CState& table, FlipFlopType type, PassRange range) {
    StateTablePass pass;
    pass.kind = StateTablePass::Kind::FlipFlop;
    pass.variables = table.params.inputCount + table.stateVarCount;
    pass.variableNames = names_of_variables(table, true);
    const std::string_view letter = letters(type);
    for (int v = range.first; v <= range.last; ++v) {
        const std::string name = state_var_name(table, v);
        for (char ch : letter)
            pass.functions.push_back({std::string(1, ch) + "(" + name + ")", static_cast<int>(name.size()), {}, {}});
    }

    const int k = table.stateVarCount;
    const bool pairs = two_functions(type);
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const StateRow& row = table.rows[i];
        const int present = code_of(table, static_cast<int>(i));
        for (int j = 0; j < table.params.columnCount; ++j) {
            const int next_index = row.next[static_cast<std::size_t>(j)];
            if (next_index < 0) continue;  // don't care (or a '#' mark): no term
            const int next = code_of(table, next_index);
            const PassTerm term = TransitionTerm(table, static_cast<int>(i), j);
            for (int v = range.last; v >= range.first; --v) {
                const int bit = k - 1 - v;  // Q1 is the most significant bit of a code
                const FlipFlopEntries e = entries(type, ((present >> bit) & 1) != 0, ((next >> bit) & 1) != 0);
                const auto f = static_cast<std::size_t>(v - range.first);
                if (pairs) {
                    put(pass.functions[2 * f], term, e.first);
                    put(pass.functions[2 * f + 1], term, e.second);
                } else {
                    put(pass.functions[f], term, e.first);
                }
            }
        }
    }
    return pass;
}

StateTablePass OutputPass(const CState& table) {
    StateTablePass pass;
    pass.kind = StateTablePass::Kind::Output;
    const bool moore = table.params.moore();
    const int k = table.stateVarCount;
    const int m = table.params.outputCount;
    pass.variables = moore ? k : table.params.inputCount + k;
    pass.variableNames = names_of_variables(table, !moore);
    const NameList& outputs = table.names.names(names_list::Functions);
    for (int f = 0; f < m; ++f) {
        const auto index = static_cast<std::size_t>(f);
        std::string name = index < outputs.size() ? outputs[index] : "Z" + std::to_string(f + 1);
        const int length = static_cast<int>(name.size());
        pass.functions.push_back({std::move(name), length, {}, {}});
    }

    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const StateRow& row = table.rows[i];
        if (moore) {
            const PassTerm term{code_of(table, static_cast<int>(i)) & full_mask(k), full_mask(k)};
            for (int f = 0; f < m; ++f)
                if (auto value = packed_output(row, f)) put(pass.functions[static_cast<std::size_t>(f)], term, *value);
            continue;
        }
        for (int j = 0; j < table.params.columnCount; ++j) {
            const PassTerm term = TransitionTerm(table, static_cast<int>(i), j);
            for (int f = 0; f < m; ++f)
                if (auto value = packed_output(row, j * m + f)) put(pass.functions[static_cast<std::size_t>(f)], term, *value);
        }
    }
    return pass;
}

std::string pass_term_text(const PassTerm& term, int variables) {
    std::string text;
    for (int i = variables - 1; i >= 0; --i) {
        if (!TestBit(term.mask, i)) text += '-';
        else text += TestBit(term.data, i) ? '1' : '0';
    }
    return text;
}

bool FeedPass(const StateTablePass& pass, TermIntake& intake, Prompter& prompter) {
    IntakeSetup setup;
    setup.functions = static_cast<int>(pass.functions.size());
    setup.variables = pass.variables;
    setup.format = format_code::Binary;  // terms are handed over as texts
    setup.document_kind = kStateTableKind;
    if (!intake.begin(setup)) return false;
    intake.fields.outputs_as_text = false;
    for (std::size_t f = 0; f < pass.functions.size(); ++f) {
        const PassFunction& function = pass.functions[f];
        for (auto [terms, list] : {std::pair{&function.ones, TermListKind::One}, {&function.zeros, TermListKind::Zero}}) {
            for (const PassTerm& term : *terms) {
                intake.fields.input_text = pass_term_text(term, pass.variables);
                intake.fields.input_value = term.data;
                if (!intake.add_term(static_cast<int>(f), list, prompter)) return false;
            }
        }
    }
    return true;
}

}  // namespace vrx
