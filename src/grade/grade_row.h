#pragma once
// One graded submission: the row a teacher reads in the results table and in the CSV.

#include <string>
#include <string_view>

namespace vrx::grade {

enum class Verdict {
    Correct,
    NotMinimal,  // right on every input the solution cares about, but dearer than the minimum
    Incorrect,
    NotGraded,   // unreadable, damaged, of another kind, or beyond what the checkers take
};

// "correct", "not minimal", "incorrect", "not graded".
std::string_view verdict_name(Verdict verdict);

struct GradeRow {
    std::string file;    // the path as given, or found in a folder
    std::string kind;    // the document kind's name, empty when the file could not be read as one
    Verdict verdict = Verdict::NotGraded;
    std::string detail;  // why, on one line
    double seconds = 0;  // time spent on this submission
};

// A verdict with its detail, before the file and time are added.
struct Grading {
    Verdict verdict = Verdict::NotGraded;
    std::string detail;
};

// A routine's message as a detail: line breaks and tabs become single blanks.
std::string one_line(std::string_view message);

}  // namespace vrx::grade
