#pragma once
// Intakes for tests of the table and equation languages: record what a document hands over
// row by row, and refuse chosen terms as a simplifier refuses duplicates.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "base/prompter.h"
#include "support/recording_intake.h"

namespace vrx::test {

// A PI chart / Petrick intake that also records every row handed to all functions.
class RecordingRowIntake : public RecordingPiIntake {
public:
    struct Row {
        std::string input_text;
        std::uint32_t input_value;
        std::string output_text;
        std::uint32_t output_value;
        bool outputs_as_text;
        friend bool operator==(const Row&, const Row&) = default;
    };

    bool add_to_all_functions(Prompter& prompter) override {
        rows.push_back({fields.input_text, fields.input_value, fields.output_text, fields.output_value,
                        fields.outputs_as_text});
        if (refuse.count(static_cast<int>(rows.size()) - 1)) {
            prompter.show("Duplicate term");
            return false;
        }
        return true;
    }
    bool add_term(int function, TermListKind list, Prompter& prompter) override {
        RecordingPiIntake::add_term(function, list, prompter);
        if (refuse.count(static_cast<int>(terms.size()) - 1)) {
            prompter.show("Duplicate term");
            return false;
        }
        return true;
    }

    std::vector<Row> rows;
    std::set<int> refuse;  // 0-based numbers of the rows or terms to refuse
};

}  // namespace vrx::test
