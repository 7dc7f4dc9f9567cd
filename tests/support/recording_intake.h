#pragma once
// Intakes for tests: record what a document hands over.

#include <set>
#include <string>
#include <vector>

#include "input/term_intake.h"

namespace vrx::test {

struct RecordedTerm {
    int function;
    TermListKind list;
    std::string text;
    std::uint32_t value;
    friend bool operator==(const RecordedTerm&, const RecordedTerm&) = default;
};

class RecordingPiIntake : public TermIntake {
public:
    Kind kind() const override { return Kind::PiChart; }
    bool begin(const IntakeSetup& s) override {
        setup = s;
        return begin_result;
    }
    void begin_function() override { ++functions_begun; }
    bool add_term(int function, TermListKind list, Prompter&) override {
        terms.push_back({function, list, fields.input_text, fields.input_value});
        return true;
    }
    bool function_complete(int function) const override { return incomplete.count(function) == 0; }

    IntakeSetup setup;
    bool begin_result = true;
    int functions_begun = 0;
    std::vector<RecordedTerm> terms;
    std::set<int> incomplete;  // functions to report as not covering every minterm
};

class RecordingEspressoIntake : public TermIntake {
public:
    Kind kind() const override { return Kind::Espresso; }
    bool begin(const IntakeSetup& s) override {
        setup = s;
        return true;
    }
    void add_pair(const std::string& input, const std::string& output) override {
        pairs.insert(pairs.begin(), {input, output});
    }

    IntakeSetup setup;
    std::vector<std::pair<std::string, std::string>> pairs;  // front = last handed over
};

}  // namespace vrx::test
