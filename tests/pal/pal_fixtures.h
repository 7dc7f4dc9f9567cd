#pragma once
// Shared pieces of the PAL tests: equations built from term texts, dialogs that follow a
// script, and a reader of the fuse lines of a JEDEC text.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "pal/make_jedec.h"
#include "support/scripted_prompter.h"

namespace vrx::test {

// Equations over n inputs and k state variables; each entry gives the terms of one slot in
// binary text over the n + k variables. State runs: the first k entries are the D equations.
inline RecordedEquations make_equations(int n, int k, const std::vector<std::vector<std::string>>& slots) {
    RecordedEquations eq;
    eq.inputs = n;
    eq.stateVariables = k;
    eq.functions = static_cast<int>(slots.size()) - k;
    eq.piChart = true;
    for (int i = 0; i < n; ++i) eq.inputNames.push_back("X" + std::to_string(i + 1));
    for (int i = 0; i < k; ++i) eq.stateNames.push_back("Q" + std::to_string(i + 1));
    for (int i = 0; i < eq.functions; ++i) eq.functionNames.push_back("Z" + std::to_string(i + 1));
    for (std::size_t s = 0; s < slots.size() && s < kEquationSlots; ++s) {
        RecordedEquation equation;
        equation.registered = static_cast<int>(s) < k;
        equation.function = static_cast<int>(s) < k ? static_cast<int>(s) : static_cast<int>(s) - k;
        for (const std::string& text : slots[s]) {
            auto term = parse_term(text, n + k);
            EXPECT_TRUE(term) << text;
            if (term) equation.terms.push_back(*term);
        }
        eq.equations[s] = std::move(equation);
    }
    return eq;
}

// Presses the options dialog's buttons in order (with the given control values) and answers
// the pin dialog with `pins` (by default: OK until accepted, else Cancel).
class ScriptedDialogs final : public JedecDialogs {
public:
    explicit ScriptedDialogs(Prompter& prompter) : prompter_(prompter) {}

    std::vector<std::pair<OptionsButton, std::function<void(JedecOptionsValues&)>>> presses;
    std::function<bool(PinDialog&)> pins;
    int pinDialogs = 0;
    std::vector<OptionsOutcome> outcomes;
    JedecOptionsValues shown;  // the values the options dialog opened with

    void press(OptionsButton button, std::function<void(JedecOptionsValues&)> change = {}) {
        presses.emplace_back(button, std::move(change));
    }

    bool run_options(JedecOptionsSession& session, const JedecOptionsValues& initial) override {
        shown = initial;
        JedecOptionsValues values = initial;
        for (auto& [button, change] : presses) {
            if (change) change(values);
            const OptionsOutcome outcome = session.press(button, values);
            outcomes.push_back(outcome);
            if (outcome != OptionsOutcome::StayOpen) return outcome == OptionsOutcome::Done;
        }
        return false;  // Cancel
    }

    bool run_pins(PinDialog& dialog) override {
        ++pinDialogs;
        if (pins) return pins(dialog);
        return dialog.accept(prompter_);
    }

private:
    Prompter& prompter_;
};

// The fuses of a JEDEC text (the L lines) as one string indexed by fuse number; and the
// number of L lines.
struct FuseMap {
    std::string fuses;
    int lines = 0;
};

inline FuseMap read_fuses(const std::string& text) {
    FuseMap map;
    map.fuses.assign(5828, '?');
    std::size_t at = 0;
    while ((at = text.find("\r\nL", at)) != std::string::npos) {
        at += 3;
        const std::size_t end = text.find("*\r\n", at);
        const std::string line = text.substr(at, end - at);
        const std::size_t first = std::stoul(line.substr(0, 4));
        const std::string bits = line.substr(5);
        map.fuses.replace(first, bits.size(), bits);
        ++map.lines;
    }
    return map;
}

// The fuse checksum recomputed from fuses: bytes of eight fuses, the first fuse in the lowest bit.
inline unsigned checksum_of(const std::string& fuses) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < fuses.size(); i += 8) {
        unsigned byte = 0;
        for (std::size_t b = 0; b < 8 && i + b < fuses.size(); ++b)
            if (fuses[i + b] == '1') byte |= 1u << b;
        sum += byte;
    }
    return sum;
}

// Pin names from the pin picture: "pin %2d | %10s          %10s | pin %2d".
inline std::map<int, std::string> read_pin_picture(const std::string& text) {
    std::map<int, std::string> pins;
    std::size_t at = 0;
    while ((at = text.find("\r\npin ", at)) != std::string::npos) {
        at += 2;
        const std::string line = text.substr(at, text.find("\r\n", at) - at);
        auto trim = [](std::string s) {
            s.erase(0, s.find_first_not_of(' '));
            s.erase(s.find_last_not_of(' ') + 1);
            return s;
        };
        const int left = std::stoi(line.substr(4, 2));
        const int right = std::stoi(line.substr(line.size() - 2));
        const std::size_t bar1 = line.find('|');
        const std::size_t bar2 = line.rfind('|');
        const std::string middle = line.substr(bar1 + 1, bar2 - bar1 - 1);  // " %10s          %10s "
        pins[left] = trim(middle.substr(0, 11));
        pins[right] = trim(middle.substr(21));
    }
    return pins;
}

}  // namespace vrx::test
