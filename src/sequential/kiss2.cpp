#include "sequential/kiss2.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "base/prompter.h"
#include "terms/bits.h"

namespace vrx {

namespace {

constexpr int kMaxDefaultHeadingInputs = 5;  // 2^5 = 32 columns

struct Transition {
    int line = 0;
    std::string input;    // n characters of 0, 1, -
    std::string present;  // a state name or "*"
    std::string next;     // a state name, "*" or "-"
    std::string output;   // m characters of 0, 1, -
};

struct Kiss2File {
    int inputs = -1;
    int outputs = -1;
    std::string reset;
    NameList inputNames;
    NameList outputNames;
    std::vector<Transition> transitions;
};

std::string at_line(int line, const std::string& text) { return "KISS2 line " + std::to_string(line) + ": " + text; }

std::vector<std::string> fields_of(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> fields;
    for (std::string field; in >> field;) fields.push_back(field);
    return fields;
}

std::optional<int> count_of(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

bool is_cube(const std::string& text) { return text.find_first_not_of("01-") == std::string::npos; }

bool is_dont_care_next(const std::string& name) { return name == "*" || name == "-"; }

// Why a name cannot name a row of a state table, or nothing.
std::optional<std::string> state_name_problem(const std::string& name) {
    const bool alnum = std::all_of(name.begin(), name.end(), [](char ch) {
        return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
    });
    if (name.empty() || name.size() > static_cast<std::size_t>(kMaxNameLength) || !alnum || name.starts_with("00"))
        return "the state name '" + name +
               "' cannot stand in a state table (1 to 5 letters or digits, not beginning with \"00\")";
    return std::nullopt;
}

// Reads the header and the transition lines; an error text on failure.
std::optional<std::string> parse(std::string_view text, Kiss2File& file) {
    std::istringstream in{std::string(text)};
    int number = 0;
    std::set<std::string> declared;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (std::size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::vector<std::string> f = fields_of(line);
        if (f.empty()) continue;
        const std::string& key = f[0];
        if (key[0] == '.') {
            if (key == ".e" || key == ".end" || key == ".end_kiss") break;
            if (key == ".i" || key == ".o" || key == ".p" || key == ".s" || key == ".r") {
                // Each declaration once, ahead of the transitions it shapes: a later one would
                // reinterpret the transitions already read.
                if (!file.transitions.empty()) return at_line(number, key + " must come before the transitions");
                if (!declared.insert(key).second) return at_line(number, key + " is given twice");
            }
            if (key == ".start_kiss" || key == ".model" || key == ".p" || key == ".s") continue;  // counts are derived
            if (key == ".ilb") {
                file.inputNames.assign(f.begin() + 1, f.end());
                continue;
            }
            if (key == ".ob") {
                file.outputNames.assign(f.begin() + 1, f.end());
                continue;
            }
            if (key == ".r") {
                if (f.size() != 2) return at_line(number, ".r takes one state name");
                file.reset = f[1];
                continue;
            }
            if (key == ".i" || key == ".o") {
                std::optional<int> count = f.size() == 2 ? count_of(f[1]) : std::nullopt;
                if (!count) return at_line(number, key + " takes a number");
                if (*count > 32)
                    return at_line(number, std::string("a state table has at most 32 ") +
                                               (key == ".i" ? "input" : "output") + " variables");
                (key == ".i" ? file.inputs : file.outputs) = *count;
                continue;
            }
            return at_line(number, "unknown directive '" + key + "'");
        }
        if (file.inputs < 0 || file.outputs < 0) return at_line(number, ".i and .o must come before the transitions");
        const std::size_t expected = 2 + (file.inputs > 0 ? 1 : 0) + (file.outputs > 0 ? 1 : 0);
        if (f.size() != expected)
            return at_line(number, "a transition has " + std::to_string(expected) +
                                       " fields: input cube, present state, next state, output cube");
        Transition t;
        t.line = number;
        std::size_t k = 0;
        if (file.inputs > 0) t.input = f[k++];
        t.present = f[k++];
        t.next = f[k++];
        if (file.outputs > 0) t.output = f[k++];
        if (t.input.size() != static_cast<std::size_t>(file.inputs) || !is_cube(t.input))
            return at_line(number, "the input cube needs " + std::to_string(file.inputs) + " characters of 0, 1 and -");
        if (t.output.size() != static_cast<std::size_t>(file.outputs) || !is_cube(t.output))
            return at_line(number, "the output cube needs " + std::to_string(file.outputs) + " characters of 0, 1 and -");
        file.transitions.push_back(std::move(t));
    }
    if (file.inputs < 0 || file.outputs < 0) return std::string("KISS2: .i and .o are missing");
    if (file.transitions.empty()) return std::string("KISS2: the machine has no transitions");
    return std::nullopt;
}

// A cube as a heading: value bits 1 for '1' and '-', care bits for '0' and '1'; first variable highest.
std::pair<std::uint32_t, std::uint32_t> heading_of(const std::string& cube) {
    std::uint32_t value = 0;
    std::uint32_t care = 0;
    for (char ch : cube) {
        value = value << 1 | (ch != '0' ? 1u : 0u);
        care = care << 1 | (ch != '-' ? 1u : 0u);
    }
    return {value, care};
}

struct Cell {
    int next = kDontCareState;
    std::string output;
};

}  // namespace

Kiss2Reading ReadKiss2(std::string_view text) {
    Kiss2File file;
    if (std::optional<std::string> error = parse(text, file)) return {std::nullopt, *error};
    const int n = file.inputs;
    const int m = file.outputs;

    // States: the reset state first, then the present states in the order the file lists
    // them, then states that are only ever entered. The rows keep the file's order, so a
    // table written and read again has its rows where they were.
    NameList states;
    std::map<std::string, int> index;
    auto add_state = [&](const std::string& name) {
        if (name == "*" || index.count(name) != 0) return;
        index[name] = static_cast<int>(states.size());
        states.push_back(name);
    };
    if (!file.reset.empty()) add_state(file.reset);
    for (const Transition& t : file.transitions) add_state(t.present);
    for (const Transition& t : file.transitions)
        if (!is_dont_care_next(t.next)) add_state(t.next);
    if (states.empty()) return {std::nullopt, "KISS2: the machine names no state"};
    for (const std::string& name : states)
        if (std::optional<std::string> problem = state_name_problem(name)) return {std::nullopt, "KISS2: " + *problem};
    if (states.size() > static_cast<std::size_t>(kMaxTableLines))
        return {std::nullopt, "KISS2: a state table holds at most 511 states"};

    // Columns: every input combination for small machines, else the machine's own cubes.
    std::vector<std::uint32_t> headingValues;
    std::vector<std::uint32_t> headingMasks;
    const bool defaultHeadings = n <= kMaxDefaultHeadingInputs;
    if (defaultHeadings) {
        for (std::uint32_t x = 0; x < (1u << n); ++x) {
            headingValues.push_back(x);
            headingMasks.push_back(full_mask(n));
        }
    } else {
        for (const Transition& t : file.transitions) {
            auto [value, care] = heading_of(t.input);
            bool known = false;
            for (std::size_t j = 0; j < headingValues.size(); ++j) {
                if (headingMasks[j] == care && headingValues[j] == value) known = true;
                else if (((headingValues[j] ^ value) & headingMasks[j] & care) == 0)
                    return {std::nullopt, at_line(t.line, "with more than 5 inputs the input cubes of a state table "
                                                          "must not overlap, and '" + t.input + "' overlaps another")};
            }
            if (!known) {
                headingValues.push_back(value);
                headingMasks.push_back(care);
            }
        }
        if (headingValues.size() > static_cast<std::size_t>(kMaxColumns))
            return {std::nullopt, "KISS2: the machine has more than 32 different input cubes, more than a state "
                                  "table has columns"};
    }
    const std::size_t columns = headingValues.size();

    std::vector<std::vector<Cell>> cells(states.size(),
                                         std::vector<Cell>(columns, Cell{kDontCareState, std::string(static_cast<std::size_t>(m), '-')}));
    for (const Transition& t : file.transitions) {
        auto [value, care] = heading_of(t.input);
        const int next = is_dont_care_next(t.next) ? kDontCareState : index.at(t.next);
        for (std::size_t s = 0; s < states.size(); ++s) {
            if (t.present != "*" && states[s] != t.present) continue;
            for (std::size_t j = 0; j < columns; ++j) {
                const bool covered = defaultHeadings ? ((headingValues[j] ^ value) & care) == 0
                                                     : headingValues[j] == value && headingMasks[j] == care;
                if (!covered) continue;
                Cell& cell = cells[s][j];
                if (next >= 0 && cell.next >= 0 && cell.next != next)
                    return {std::nullopt, at_line(t.line, "state " + states[s] +
                                                              " has two different next states for the same input")};
                if (next >= 0) cell.next = next;
                for (std::size_t o = 0; o < cell.output.size(); ++o) {
                    const char ch = t.output[o];
                    if (ch == '-') continue;
                    if (cell.output[o] != '-' && cell.output[o] != ch)
                        return {std::nullopt, at_line(t.line, "state " + states[s] +
                                                                  " has two different outputs for the same input")};
                    cell.output[o] = ch;
                }
            }
        }
    }

    StateTableParams p;
    p.inputCount = static_cast<std::uint8_t>(n);
    p.outputCount = static_cast<std::uint8_t>(m);
    p.assignmentOption = format_code::Decimal;
    p.machineType = machine_type::Mealy;
    p.columnCount = static_cast<std::uint8_t>(columns);
    std::size_t longest = 1;
    for (const std::string& name : states) longest = std::max(longest, name.size());
    p.nameLength = static_cast<std::uint8_t>(longest);
    p.headingMode = defaultHeadings ? heading_mode::Default : heading_mode::Entered;
    const bool names = file.inputNames.size() == static_cast<std::size_t>(n) &&
                       file.outputNames.size() == static_cast<std::size_t>(m) && (n > 0 || m > 0);
    p.namesCode = names ? names_code::Entered : names_code::Default;

    CState table(p);
    table.headingValues = headingValues;
    table.headingMasks = headingMasks;
    for (std::size_t s = 0; s < states.size(); ++s) {
        std::string line = states[s];
        for (const Cell& cell : cells[s]) line += "\t" + (cell.next < 0 ? std::string("-") : states[static_cast<std::size_t>(cell.next)]);
        if (m > 0)
            for (const Cell& cell : cells[s]) line += "\t" + cell.output;
        table.text += line + "\r\n";
    }
    table.stateCount = static_cast<std::uint16_t>(states.size());
    table.ResetAssignment(table.stateCount);
    table.ComputeMinStateVariables();
    table.stateVarCount = table.minStateVarCount;
    table.defaultAssignment = assignment_routine::DefaultStraightBinary;
    table.names = CNames(n, m, table.stateVarCount);
    if (names) {
        table.names.set_names(names_list::Variables, file.inputNames);
        table.names.set_names(names_list::Functions, file.outputNames);
    }
    return {std::move(table), {}};
}

std::optional<std::string> WriteKiss2(CState& table, Prompter& prompter) {
    if (!table.CheckTable(nullptr, OutputLayout::Packed, check_command::Solution, prompter)) {
        table.FreeRows();
        return std::nullopt;
    }
    const StateTableParams& p = table.params;
    const int m = p.outputCount;
    std::vector<std::string> lines;
    for (const StateRow& row : table.rows) {
        const std::size_t lines_before = lines.size();
        for (int j = 0; j < p.columnCount; ++j) {
            const int value = p.moore() ? 0 : j;
            std::string output;
            for (int o = 0; o < m; ++o) {
                const int k = value * m + o;
                const auto word = static_cast<std::size_t>(k / 32);
                if (!TestBit(row.outCare[word], k % 32)) output += '-';
                else output += TestBit(row.outValue[word], k % 32) ? '1' : '0';
            }
            const int next = row.next[static_cast<std::size_t>(j)];
            // A transition that says nothing is left out, unless the row would vanish with it.
            const bool last_chance = j + 1 == p.columnCount && lines.size() == lines_before;
            if (next < 0 && output.find_first_not_of('-') == std::string::npos && !last_chance) continue;
            std::string line = table.HeadingText(j);
            if (!line.empty()) line += ' ';
            line += row.name + ' ' + (next < 0 ? std::string("*") : table.rows[static_cast<std::size_t>(next)].name);
            if (m > 0) line += ' ' + output;
            lines.push_back(std::move(line));
        }
    }
    std::string out = ".i " + std::to_string(p.inputCount) + "\n.o " + std::to_string(m) + "\n.p " +
                      std::to_string(lines.size()) + "\n.s " + std::to_string(table.rows.size()) + "\n.r " +
                      table.rows.front().name + "\n";
    for (const std::string& line : lines) out += line + "\n";
    out += ".e\n";
    table.FreeRows();
    return out;
}

}  // namespace vrx
