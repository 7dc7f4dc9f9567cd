#pragma once
// A KISS2 machine stepped straight from its transition lines, apart from every reader and
// writer of the product: in a state for an input combination, every line of that state (or
// '*') whose cube holds the combination says its part (a next state, the specified outputs).

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace vrx::test {

struct Kiss2Machine {
    int inputs = 0;
    int outputs = 0;
    std::string reset;
    struct Line {
        std::string cube, present, next, output;
    };
    std::vector<Line> lines;

    struct Step {
        std::string next;     // empty: not specified
        std::string outputs;  // '-' where not specified
        bool conflict = false;
    };

    // `combination`: '0'/'1' per input, first input first.
    Step step(const std::string& state, const std::string& combination) const {
        Step result{"", std::string(static_cast<std::size_t>(outputs), '-')};
        for (const Line& line : lines) {
            if (line.present != state && line.present != "*") continue;
            bool holds = true;
            for (std::size_t i = 0; i < combination.size() && holds; ++i)
                holds = line.cube[i] == '-' || line.cube[i] == combination[i];
            if (!holds) continue;
            if (line.next != "*" && line.next != "-") {
                if (!result.next.empty() && result.next != line.next) result.conflict = true;
                result.next = line.next;
            }
            for (std::size_t o = 0; o < line.output.size(); ++o) {
                if (line.output[o] == '-') continue;
                if (result.outputs[o] != '-' && result.outputs[o] != line.output[o]) result.conflict = true;
                result.outputs[o] = line.output[o];
            }
        }
        return result;
    }

    std::vector<std::string> states() const {
        std::vector<std::string> names;
        auto add = [&](const std::string& name) {
            if (name == "*" || name == "-") return;
            for (const std::string& known : names)
                if (known == name) return;
            names.push_back(name);
        };
        if (!reset.empty()) add(reset);
        for (const Line& line : lines) add(line.present);
        for (const Line& line : lines) add(line.next);
        return names;
    }
};

inline Kiss2Machine parse_kiss2_machine(const std::string& text) {
    Kiss2Machine machine;
    std::istringstream in(text);
    for (std::string row; std::getline(in, row);) {
        if (auto hash = row.find('#'); hash != std::string::npos) row.erase(hash);
        std::istringstream fields(row);
        std::vector<std::string> f;
        for (std::string field; fields >> field;) f.push_back(field);
        if (f.empty()) continue;
        if (f[0] == ".i") machine.inputs = std::stoi(f[1]);
        else if (f[0] == ".o") machine.outputs = std::stoi(f[1]);
        else if (f[0] == ".r") machine.reset = f[1];
        else if (f[0][0] != '.') {
            std::size_t k = 0;
            Kiss2Machine::Line line;
            line.cube = machine.inputs > 0 ? f[k++] : "";
            line.present = f[k++];
            line.next = f[k++];
            line.output = machine.outputs > 0 ? f[k++] : "";
            machine.lines.push_back(line);
        }
    }
    return machine;
}

// The combination of number x, first input in the highest bit.
inline std::string combination_of(std::uint32_t x, int inputs) {
    std::string text;
    for (int i = inputs - 1; i >= 0; --i) text += ((x >> i) & 1u) != 0 ? '1' : '0';
    return text;
}

}  // namespace vrx::test
