/*
 * Grades a Karnaugh map submission in two stages. First both maps, with their cells completed, are
 * compared cell by cell; then the submission's own solution check judges its equation and loops.
 * The first stage ends at the first difference, so the second sees only maps that agree with the
 * solution.
 */
#include "grade/kmap_grading.h"

#include "base/stop_flag.h"
#include "grade/message_recorder.h"
#include "input/input_lib.h"

namespace vrx::grade {

std::optional<CKMap_Map> completed_map(const CKMap& kmap, std::string& message) {
    // Completion works on a local map, which is returned only when it succeeds; otherwise the
    // first recorded message tells why.
    CKMap_Map map = kmap.map();
    MessageRecorder recorder;
    if (!map.complete(recorder)) {
        message = one_line(recorder.first);
        return std::nullopt;
    }
    return map;
}

Grading grade_kmap(const CKMap_Map& solution, CKMap submission, StopFlag& stop) {
    const int n = solution.variables();
    if (submission.map().variables() != n)
        return {Verdict::Incorrect, "the map has " + std::to_string(submission.map().variables()) + " variables, the solution " +
                                        std::to_string(n)};
    std::string message;
    std::optional<CKMap_Map> map = completed_map(submission, message);
    if (!map) return {Verdict::Incorrect, "the map: " + message};
    for (int m = 0; m < solution.layout().cell_count(); ++m) {
        const CellValue expected = solution.cell(m).value;
        const CellValue given = map->cell(m).value;
        // An X in the solution accepts whatever the submission has there. The reverse does not
        // hold: an X given where the solution has 1 is a difference.
        if (expected == CellValue::X || given == expected) continue;
        std::string inputs;
        for (int i = 0; i < n; ++i)
            inputs += (i == 0 ? "" : " ") + submission.names().names(names_list::Variables)[static_cast<std::size_t>(i)];
        return {Verdict::Incorrect, "cell " + inputs + " = " + value_to_text(static_cast<std::uint32_t>(m), format_code::Binary, n) +
                                        ": the solution has " + cell_char(expected) + ", the map " + cell_char(given)};
    }
    if (submission.pane_text().empty()) return {Verdict::Incorrect, "the equation pane is empty"};

    MessageRecorder recorder;
    const SolutionVerdict checked = submission.check_solution(stop, recorder, false);
    switch (checked) {
    case SolutionVerdict::Correct:
        return {Verdict::Correct, {}};
    case SolutionVerdict::NotMinimum:
        return {Verdict::NotMinimal, one_line(verdict_text(SolutionVerdict::NotMinimum))};
    case SolutionVerdict::EquationMismatch:
    case SolutionVerdict::LoopsMismatch:
        return {Verdict::Incorrect, one_line(verdict_text(checked))};
    case SolutionVerdict::Stopped:
        break;
    }
    // The check ends as Stopped for two reasons. Without a message it was the stop flag and there
    // is no verdict; with one, the check itself failed on the submission, which counts as
    // Incorrect.
    if (recorder.first.empty()) return {Verdict::NotGraded, "stopped"};
    return {Verdict::Incorrect, "Check Solution: " + one_line(recorder.first)};
}

}  // namespace vrx::grade
