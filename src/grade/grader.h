#pragma once
// Grading submissions against one solution. The solution is read, checked and prepared once
// (its minimum costs, its converted table or machine); grading a submission only reads it, so
// any number of threads may grade with one Grader at once.

#include <memory>
#include <optional>
#include <string>

#include "grade/grade_row.h"

namespace vrx {
class StopFlag;
}

namespace vrx::grade {

struct GradeOptions {
    bool partial = false;                 // state graphs by the Partial Graph Checker
    std::optional<std::string> password;  // of a protected solution state table
};

class Grader;

struct SolutionLoad {
    std::shared_ptr<const Grader> grader;
    std::string error;         // why there is none
    bool unreadable = false;   // the file could not be read, is damaged or is no .vlx document (not merely refused)
    bool needsPassword = false;  // a protected solution, and no password or a wrong one was given
};

// Reads and prepares the solution. A protected state table needs its password; what the
// errors say never quotes a protected table.
SolutionLoad load_solution(const std::string& path, const GradeOptions& options, StopFlag& stop);

class Grader {
public:
    struct Prepared;
    explicit Grader(std::unique_ptr<const Prepared> prepared);
    ~Grader();

    // The submission's row: a file of another kind, damaged or unreadable, gets a row that says
    // so. A row graded while a stop was requested may say "stopped" or a checker's error.
    GradeRow grade(const std::string& path, StopFlag& stop) const;

    const std::string& solution_path() const;

private:
    std::unique_ptr<const Prepared> prepared_;
};

}  // namespace vrx::grade
