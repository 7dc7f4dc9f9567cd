#include "pal/equation_reader.h"

#include <algorithm>
#include <optional>
#include <string>

#include "minimize/output_text.h"
#include "terms/bits.h"

namespace vrx {

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kRoutineLabel = "Simplification Routine:  ";

std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// The lines of the last report: those after the last separator of fifty asterisks.
std::vector<std::string_view> last_report(std::string_view text) {
    std::vector<std::string_view> lines = split_lines(text);
    const std::string separator(50, '*');
    auto last = std::find(lines.rbegin(), lines.rend(), std::string_view(separator));
    if (last != lines.rend()) lines.erase(lines.begin(), last.base());
    return lines;
}

// A solution line: its left side (the function's name, "D(Q)" for flip-flops) and the right.
struct SolutionLine {
    std::string_view left;
    std::string_view right;
};

std::optional<SolutionLine> solution_line(std::string_view line) {
    if (line.empty() || kBlanks.find(line.front()) != std::string_view::npos) return std::nullopt;
    const auto equal = line.find('=');
    if (equal == std::string_view::npos) return std::nullopt;
    SolutionLine solution{trim(line.substr(0, equal)), trim(line.substr(equal + 1))};
    if (solution.left.empty()) return std::nullopt;
    // Complemented functions carry a "'" after the name.
    if (solution.left.back() == '\'') solution.left = trim(solution.left.substr(0, solution.left.size() - 1));
    return solution;
}

// "D(name)" and the like: the flip-flop letter and the state variable's name.
std::optional<std::pair<char, std::string_view>> flip_flop_side(std::string_view left) {
    if (left.size() < 4 || left[1] != '(' || left.back() != ')') return std::nullopt;
    if (std::string_view("DTSRJK").find(left[0]) == std::string_view::npos) return std::nullopt;
    return std::pair{left[0], left.substr(2, left.size() - 3)};
}

int index_of(const NameList& list, std::string_view name) {
    auto it = std::find(list.begin(), list.end(), name);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// Reads one term in Binary Form: a character per variable, or only the state variables (the
// output functions of a Moore machine).
std::optional<ChartTerm> binary_term(std::string_view text, int inputs, int states) {
    if (text.find_first_not_of("01-") != std::string_view::npos) return std::nullopt;
    const int all = inputs + states;
    int offset = 0;
    if (static_cast<int>(text.size()) == all) offset = 0;
    else if (states > 0 && static_cast<int>(text.size()) == states) offset = inputs;
    else return std::nullopt;
    ChartTerm term;
    for (int i = 0; i < static_cast<int>(text.size()); ++i) {
        if (text[i] == '-') continue;
        const std::uint32_t bit = std::uint32_t{1} << (all - 1 - (offset + i));
        term.mask |= bit;
        if (text[i] == '1') term.data |= bit;
    }
    term.data |= full_mask(all) & ~term.mask;  // don't cares
    return term;
}

// Reads one term in Alphanumeric Form: the literals in name order, each name followed by a
// blank (true) or "'" (complemented).
std::optional<ChartTerm> named_term(std::string_view text, const NameList& variables) {
    const int all = static_cast<int>(variables.size());
    ChartTerm term;
    int next = 0;  // literals come in name order
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        int found = -1;
        for (int v = next; v < all && found < 0; ++v) {
            const std::string& name = variables[static_cast<std::size_t>(v)];
            if (name.empty() || text.compare(at, name.size(), name) != 0) continue;
            const std::size_t after = at + name.size();
            if (after == text.size() || text[after] == ' ' || text[after] == '\'') found = v;
        }
        if (found < 0) return std::nullopt;
        at += variables[static_cast<std::size_t>(found)].size();
        const bool complemented = at < text.size() && text[at] == '\'';
        if (complemented) ++at;
        const std::uint32_t bit = std::uint32_t{1} << (all - 1 - found);
        term.mask |= bit;
        if (!complemented) term.data |= bit;
        next = found + 1;
    }
    if (term.mask == 0) return std::nullopt;
    term.data |= full_mask(all) & ~term.mask;  // don't cares
    return term;
}

// The right side of a Sum-of-Products solution line as terms; none when it is not one.
std::optional<std::vector<ChartTerm>> read_terms(std::string_view right, const EquationNames& names,
                                                 const NameList& variables) {
    while (!right.empty() && right.back() == '.') right = trim(right.substr(0, right.size() - 1));
    // Constant functions as the simplification records them: 0 has no term, 1 the universal
    // term (a row with every fuse intact, always true).
    if (right == "0") return std::vector<ChartTerm>{};
    if (right == "1") {
        ChartTerm universal;
        universal.data = full_mask(static_cast<int>(variables.size()));
        return std::vector<ChartTerm>{universal};
    }
    if (right.empty() || right.find('(') != std::string_view::npos) return std::nullopt;
    std::vector<ChartTerm> terms;
    while (true) {
        const auto plus = right.find('+');
        std::string_view text = trim(right.substr(0, plus));
        if (!text.empty() && text.back() == '*') text = trim(text.substr(0, text.size() - 1));  // essential mark
        auto term = binary_term(text, static_cast<int>(names.inputs.size()),
                                static_cast<int>(names.stateVariables.size()));
        if (!term) term = named_term(text, variables);
        if (!term) return std::nullopt;
        terms.push_back(*term);
        if (plus == std::string_view::npos) break;
        right.remove_prefix(plus + 1);
    }
    return terms;
}

std::string_view routine_name(const std::vector<std::string_view>& lines) {
    for (std::string_view line : lines) {
        const auto at = line.find(kRoutineLabel);
        if (at != std::string_view::npos) return trim(line.substr(at + kRoutineLabel.size()));
    }
    return {};
}

}  // namespace

std::optional<int> feedback_slot(const RecordedEquations& equations, int input) {
    if (input < 0 || input >= static_cast<int>(equations.inputNames.size())) return std::nullopt;
    const int k = equations.stateVariables;
    const std::string& name = equations.inputNames[static_cast<std::size_t>(input)];
    for (int f = 0; f < static_cast<int>(equations.functionNames.size()) && k + f < kEquationSlots; ++f) {
        const auto& slot = equations.equations[static_cast<std::size_t>(k + f)];
        if (slot && slot->registered && equations.functionNames[static_cast<std::size_t>(f)] == name) return k + f;
    }
    return std::nullopt;
}

int feedback_count(const RecordedEquations& equations) {
    int count = 0;
    for (int input = 0; input < equations.inputs; ++input) count += feedback_slot(equations, input).has_value();
    return count;
}

NameRef find_equation_name(const RecordedEquations& equations, const std::string& name) {
    if (int i = index_of(equations.inputNames, name); i >= 0) {
        if (auto slot = feedback_slot(equations, i)) return {NameRole::Output, *slot - equations.stateVariables};
        return {NameRole::Input, i};
    }
    if (int i = index_of(equations.functionNames, name); i >= 0) return {NameRole::Output, i};
    if (int i = index_of(equations.stateNames, name); i >= 0) return {NameRole::State, i};
    return {};
}

namespace {

RecordedEquations empty_equations(std::string_view text, const EquationNames& names) {
    RecordedEquations result;
    result.inputNames = names.inputs;
    result.functionNames = names.functions;
    result.stateNames = names.stateVariables;
    result.inputs = static_cast<int>(names.inputs.size());
    result.functions = static_cast<int>(names.functions.size());
    result.stateVariables = static_cast<int>(names.stateVariables.size());

    result.piChart = routine_name(last_report(text)) == "PI Chart";
    return result;
}

}  // namespace

RecordedEquations read_recorded_equations(std::string_view text, const EquationNames& names) {
    RecordedEquations result = empty_equations(text, names);
    const std::vector<std::string_view> lines = last_report(text);
    // A run too large for the device records only its counts.
    if (result.outputs() > kEquationSlots || result.outputs() + result.inputs > 22) return result;

    NameList variables = names.inputs;
    variables.insert(variables.end(), names.stateVariables.begin(), names.stateVariables.end());
    const int k = result.stateVariables;
    for (std::string_view line : lines) {
        const auto solution = solution_line(line);
        if (!solution) continue;
        int slot = -1;
        RecordedEquation equation;
        if (auto flip_flop = flip_flop_side(solution->left); flip_flop && k > 0) {
            const int state = index_of(names.stateVariables, flip_flop->second);
            if (state < 0) continue;
            // Only D flip-flop runs are recorded for the fitter.
            if (flip_flop->first != 'D') return result;
            slot = state;
            equation.registered = true;
            equation.function = state;
        } else {
            const int function = index_of(names.functions, solution->left);
            if (function < 0) continue;
            slot = function + k;
            equation.function = function;
            equation.registered = k == 0 && index_of(names.inputs, solution->left) >= 0;
        }
        auto& recorded = result.equations[static_cast<std::size_t>(slot)];
        if (recorded) continue;  // Petrick lists several solutions: the first is the one kept
        auto terms = read_terms(solution->right, names, variables);
        if (!terms) continue;
        equation.terms = std::move(*terms);
        recorded = std::move(equation);
    }
    return result;
}

RecordedEquations recorded_equations(const OutputText& output, const EquationNames& names) {
    if (!output.counts()) return read_recorded_equations(output.text(), names);
    RecordedEquations result = empty_equations(output.text(), names);
    const int k = result.stateVariables;
    for (int slot = 0; slot < kEquationSlots; ++slot) {
        const auto& record = output.equation(slot);
        if (!record) continue;
        RecordedEquation equation;
        equation.function = record->function;
        equation.registered = slot < k || (k == 0 && record->name_is_input);
        equation.terms.assign(record->terms.begin(), record->terms.end());
        result.equations[static_cast<std::size_t>(slot)] = std::move(equation);
    }
    return result;
}

EquationNames names_from_report(std::string_view text, NameList inputs) {
    EquationNames names;
    names.inputs = std::move(inputs);
    for (std::string_view line : last_report(text)) {
        const auto solution = solution_line(line);
        if (!solution) continue;
        std::string name;
        NameList* list = &names.functions;
        if (auto flip_flop = flip_flop_side(solution->left)) {
            name = flip_flop->second;
            list = &names.stateVariables;
        } else {
            name = solution->left;
        }
        if (name.find_first_of(" *+'") != std::string::npos) continue;
        if (std::find(list->begin(), list->end(), name) == list->end()) list->push_back(name);
    }
    return names;
}

}  // namespace vrx
