#include "sequential/kiss2.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "base/prompter.h"
#include "sequential/column_split.h"
#include "terms/bits.h"

namespace vrx {

namespace {

constexpr int kMaxDefaultHeadingInputs = 5;  // 2^5 = 32 columns

using Transition = Kiss2Transition;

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

std::string folded(std::string name) {
    for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return name;
}

// The names comment lists "NEW=ORIGINAL" pairs separated by blanks inside braces: an original
// with a blank or a brace would break it apart or end it early.
bool comment_can_hold(const std::string& original) {
    return !original.empty() && std::none_of(original.begin(), original.end(), [](char ch) {
        return ch == '{' || ch == '}' || std::isspace(static_cast<unsigned char>(ch));
    });
}

}  // namespace

bool is_dont_care_next(const std::string& name) { return name == "*" || name == "-"; }

std::optional<std::string> ParseKiss2(std::string_view text, Kiss2File& file) {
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
                if (key == ".i" && *count > 32) return at_line(number, "a state table has at most 32 input variables");
                if (key == ".o" && *count > kMaxKiss2Outputs)
                    return at_line(number, "a machine has at most " + std::to_string(kMaxKiss2Outputs) + " outputs here");
                if (key == ".o") file.outputsLine = number;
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

NameList Kiss2States(const Kiss2File& file) {
    NameList states;
    std::set<std::string> seen;
    auto add_state = [&](const std::string& name) {
        if (name == "*" || !seen.insert(name).second) return;
        states.push_back(name);
    };
    if (!file.reset.empty()) add_state(file.reset);
    for (const Transition& t : file.transitions) add_state(t.present);
    for (const Transition& t : file.transitions)
        if (!is_dont_care_next(t.next)) add_state(t.next);
    return states;
}

namespace {

Kiss2Reading refused(std::string error) { return {std::nullopt, std::move(error), {}}; }

// The original names of renamed rows, from the table's names comment.
std::map<std::string, std::string> original_names(const std::string& text) {
    std::map<std::string, std::string> originals;
    const std::string line = Kiss2NamesLine(text);
    if (line.empty()) return originals;
    std::istringstream pairs(line.substr(kKiss2NamesComment.size(), line.size() - kKiss2NamesComment.size() - 1));
    for (std::string pair; pairs >> pair;)
        if (const std::size_t eq = pair.find('='); eq != std::string::npos && eq > 0)
            originals[pair.substr(0, eq)] = pair.substr(eq + 1);
    return originals;
}

struct Cell {
    int next = kDontCareState;
    std::string output;
};

}  // namespace

std::vector<StateRename> RenameTableStates(NameList& states) {
    std::set<std::string> taken;
    for (const std::string& name : states)
        if (!state_name_problem(name)) taken.insert(folded(name));
    std::vector<StateRename> renamed;
    int counter = 0;
    for (std::string& name : states) {
        if (!state_name_problem(name)) continue;
        std::string fresh;
        do fresh = "S" + std::to_string(++counter);
        while (taken.count(folded(fresh)) != 0);
        taken.insert(folded(fresh));
        renamed.push_back({name, fresh});
        name = fresh;
    }
    return renamed;
}

std::string StateNamesComment(const std::vector<StateRename>& renamed) {
    std::string line(kKiss2NamesComment);
    for (const StateRename& r : renamed)
        if (comment_can_hold(r.original)) line += ' ' + r.name + '=' + r.original;
    return line + '}';
}

std::string Kiss2NamesLine(std::string_view tableText) {
    std::istringstream lines{std::string(tableText)};
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.starts_with(kKiss2NamesComment) && line.ends_with('}')) return line;
    }
    return {};
}

Kiss2Reading ReadKiss2(std::string_view text, Kiss2Options options) {
    Kiss2File file;
    if (std::optional<std::string> error = ParseKiss2(text, file)) return refused(*error);
    const int n = file.inputs;
    const int m = file.outputs;
    if (m > 32) return refused(at_line(file.outputsLine, "a state table has at most 32 output variables"));

    // States: the reset state first, then the present states in the order the file lists
    // them, then states that are only ever entered. The rows keep the file's order, so a
    // table written and read again has its rows where they were.
    const NameList states = Kiss2States(file);
    std::map<std::string, int> index;
    for (std::size_t i = 0; i < states.size(); ++i) index[states[i]] = static_cast<int>(i);
    if (states.empty()) return refused("KISS2: the machine names no state");
    NameList rowNames = states;
    for (const std::string& name : rowNames) {
        std::optional<std::string> problem = state_name_problem(name);
        if (problem && options.keepNames) return refused("KISS2: " + *problem);
        // The original goes into a comment, which a brace would end or nest.
        if (problem && name.find_first_of("{}") != std::string::npos)
            return refused("KISS2: the state name '" + name + "' holds a brace and cannot be kept for export");
    }
    std::vector<StateRename> renamed = RenameTableStates(rowNames);
    // Every row ends in a line break, and the empty line after the last one counts as a line of
    // the table; so does the line that keeps the original names.
    const std::size_t maxStates = kMaxTableLines - 1 - (renamed.empty() ? 0 : 1);
    if (states.size() > maxStates)
        return refused("KISS2: the machine has " + std::to_string(states.size()) + " states; a state table holds at most " +
                                  std::to_string(maxStates) + " here (" + std::to_string(kMaxTableLines) +
                                  " lines, the empty one after the last row" +
                                  (renamed.empty() ? "" : " and the one keeping the original names") + " included)");

    // Columns: every input combination for small machines, else the machine's own cubes made
    // split into disjoint columns on each of which every state behaves alike.
    std::vector<InputCube> columnCubes;
    const bool defaultHeadings = n <= kMaxDefaultHeadingInputs;
    if (defaultHeadings) {
        for (std::uint32_t x = 0; x < (1u << n); ++x) columnCubes.push_back({x, full_mask(n)});
    } else {
        // Each state's transitions, numbered by what they do, so the split keeps apart only
        // the combinations on which some state behaves differently.
        std::map<std::pair<std::string, std::string>, int> behaviours;
        std::vector<std::vector<CubeBehaviour>> perState(states.size());
        for (std::size_t k = 0; k < file.transitions.size(); ++k) {
            const Transition& t = file.transitions[k];
            const std::string next = is_dont_care_next(t.next) ? std::string("*") : t.next;
            const int id = behaviours.emplace(std::pair{next, t.output}, static_cast<int>(behaviours.size())).first->second;
            for (std::size_t s = 0; s < states.size(); ++s)
                if (t.present == "*" || states[s] == t.present)
                    perState[s].push_back({cube_of_text(t.input), id, static_cast<int>(k)});
        }
        constexpr std::size_t kCountedColumns = 4096;  // beyond this the exact count is not worth finding
        columnCubes = SplitIntoColumns(n, perState, kCountedColumns);
        if (columnCubes.size() > static_cast<std::size_t>(kMaxColumns))
            return refused("KISS2: the machine's input cubes split into " +
                                      (columnCubes.size() > kCountedColumns ? "more than " + std::to_string(kCountedColumns)
                                                                            : std::to_string(columnCubes.size())) +
                                      " disjoint columns; a state table has at most " + std::to_string(kMaxColumns));
    }
    const std::size_t columns = columnCubes.size();
    // Headings keep '-' positions as 1 bits in their value.
    std::vector<std::uint32_t> headingValues;
    std::vector<std::uint32_t> headingMasks;
    for (const InputCube& column : columnCubes) {
        headingValues.push_back(column.value | (~column.care & full_mask(n)));
        headingMasks.push_back(column.care);
    }

    std::vector<std::vector<Cell>> cells(states.size(),
                                         std::vector<Cell>(columns, Cell{kDontCareState, std::string(static_cast<std::size_t>(m), '-')}));
    for (const Transition& t : file.transitions) {
        const InputCube cube = cube_of_text(t.input);
        const int next = is_dont_care_next(t.next) ? kDontCareState : index.at(t.next);
        for (std::size_t s = 0; s < states.size(); ++s) {
            if (t.present != "*" && states[s] != t.present) continue;
            for (std::size_t j = 0; j < columns; ++j) {
                if (!cubes_meet(columnCubes[j], cube)) continue;
                Cell& cell = cells[s][j];
                if (next >= 0 && cell.next >= 0 && cell.next != next)
                    return refused(at_line(t.line, "state " + states[s] +
                                                              " has two different next states for the same input"));
                if (next >= 0) cell.next = next;
                for (std::size_t o = 0; o < cell.output.size(); ++o) {
                    const char ch = t.output[o];
                    if (ch == '-') continue;
                    if (cell.output[o] != '-' && cell.output[o] != ch)
                        return refused(at_line(t.line, "state " + states[s] +
                                                                  " has two different outputs for the same input"));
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
    for (const std::string& name : rowNames) longest = std::max(longest, name.size());
    p.nameLength = static_cast<std::uint8_t>(longest);
    p.headingMode = defaultHeadings ? heading_mode::Default : heading_mode::Entered;
    const bool names = file.inputNames.size() == static_cast<std::size_t>(n) &&
                       file.outputNames.size() == static_cast<std::size_t>(m) && (n > 0 || m > 0);
    p.namesCode = names ? names_code::Entered : names_code::Default;

    CState table(p);
    table.headingValues = headingValues;
    table.headingMasks = headingMasks;
    for (std::size_t s = 0; s < states.size(); ++s) {
        std::string line = rowNames[s];
        for (const Cell& cell : cells[s]) line += "\t" + (cell.next < 0 ? std::string("-") : rowNames[static_cast<std::size_t>(cell.next)]);
        if (m > 0)
            for (const Cell& cell : cells[s]) line += "\t" + cell.output;
        table.text += line + "\r\n";
    }
    if (!renamed.empty()) table.text += StateNamesComment(renamed) + "\r\n";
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
    return {std::move(table), {}, std::move(renamed)};
}

std::optional<std::string> WriteKiss2(CState& table, Prompter& prompter) {
    if (!table.CheckTable(nullptr, OutputLayout::Packed, check_command::Solution, prompter)) {
        table.FreeRows();
        return std::nullopt;
    }
    const StateTableParams& p = table.params;
    const int m = p.outputCount;
    const std::map<std::string, std::string> originals = original_names(table.text);
    auto file_name = [&](const std::string& name) {
        auto original = originals.find(name);
        return original == originals.end() ? name : original->second;
    };
    std::vector<std::string> lines;
    for (const StateRow& row : table.rows) {
        const std::size_t lines_before = lines.size();
        for (int j = 0; j < p.columnCount; ++j) {
            const std::string output = PackedOutputText(row, m, p.moore() ? 0 : j);
            const int next = row.next[static_cast<std::size_t>(j)];
            // A transition that says nothing is left out, unless the row would vanish with it.
            const bool last_chance = j + 1 == p.columnCount && lines.size() == lines_before;
            if (next < 0 && output.find_first_not_of('-') == std::string::npos && !last_chance) continue;
            std::string line = table.HeadingText(j);
            if (!line.empty()) line += ' ';
            line += file_name(row.name) + ' ' +
                    (next < 0 ? std::string("*") : file_name(table.rows[static_cast<std::size_t>(next)].name));
            if (m > 0) line += ' ' + output;
            lines.push_back(std::move(line));
        }
    }
    std::string out = ".i " + std::to_string(p.inputCount) + "\n.o " + std::to_string(m) + "\n.p " +
                      std::to_string(lines.size()) + "\n.s " + std::to_string(table.rows.size()) + "\n.r " +
                      file_name(table.rows.front().name) + "\n";
    for (const std::string& line : lines) out += line + "\n";
    out += ".e\n";
    table.FreeRows();
    return out;
}

}  // namespace vrx
