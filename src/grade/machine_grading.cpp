/*
 * Grades machine submissions into a verdict and, on failure, a one-line reason. Tables and partial
 * graphs go to the shared checkers with a MessageRecorder in the user's place; when a checker
 * returns nothing, refusal() sorts its first message, otherwise verdict() reads the finished pair
 * table. Full state graphs are converted and then take the table path. compare_machines() uses no
 * checker and searches both machines itself.
 */
#include "grade/machine_grading.h"

#include <algorithm>
#include <array>
#include <deque>
#include <vector>

#include "base/stop_flag.h"
#include "grade/message_recorder.h"
#include "graph/graph_params.h"
#include "graph/partial_checker.h"
#include "graph/state_graph.h"
#include "graph/to_state_table.h"

namespace vrx::grade {

namespace {

// Machines are stepped on every input combination, so their inputs are bounded.
constexpr int kMaxSteppedInputs = 16;

// Answers the checker's request for a solution with the one already open, so nobody is prompted.
// It keeps only a reference, so the OpenedSolution must outlive it.
class CopiedSolution final : public SolutionSource {
public:
    explicit CopiedSolution(const OpenedSolution& solution) : solution_(solution) {}
    std::optional<OpenedSolution> OpenSolutionFile(Prompter&) override { return solution_; }

private:
    const OpenedSolution& solution_;
};

// A checker's refusal: the submission's fault, unless it is one of the checker's own limits.
Grading refusal(const std::string& message) {
    // Compared with the whole message before one_line() is applied, so a limit whose text is not
    // listed here counts as Incorrect.
    static constexpr std::array limits{checker_msg::TooManyColumns, checker_msg::RoutineColumns, checker_msg::PairProduct,
                                       checker_msg::RowCount,       checker_msg::RunError,       kGraphTooLargeToCheck};
    if (std::find(limits.begin(), limits.end(), message) != limits.end()) return {Verdict::NotGraded, one_line(message)};
    return {Verdict::Incorrect, message.empty() ? "refused by the checker" : one_line(message)};
}

Grading verdict(const PairTable& pairs, const CState& solution) {
    if (pairs.correct()) return {Verdict::Correct, {}};
    if (!pairs.initialOutputsMatch) return {Verdict::Incorrect, "the outputs of the first state differ"};
    return {Verdict::Incorrect, "failing input sequence: " + one_line(FailureSequence(solution, pairs))};
}

std::string sequence_text(const std::vector<std::uint32_t>& inputs, int inputCount) {
    std::string text;
    for (std::uint32_t combination : inputs) text += (text.empty() ? "" : " ") + combination_text(combination, inputCount);
    return text;
}

}  // namespace

Grading grade_state_table(CState submission, const OpenedSolution& solution, StopFlag& stop) {
    CopiedSolution source(solution);
    MessageRecorder recorder;
    std::optional<TableComparison> compared = CompareWithSolution(submission, source, recorder, &stop);
    if (!compared) return refusal(recorder.first);
    return verdict(compared->pairs, compared->solution);
}

std::optional<CState> graph_state_table(StateGraph& graph, GraphParams& params, std::string& message) {
    MessageRecorder recorder;
    ConversionView view;
    TableConversion converted = ConvertStateGraphToTable(
        graph, params, "graph", [] { return std::optional<ColumnMode>(ColumnMode::Combinations); }, recorder, view);
    if (!converted.window) {
        message = recorder.first.empty() ? std::string("the graph cannot be converted") : one_line(recorder.first);
        return std::nullopt;
    }
    return std::move(converted.window->table);
}

Grading grade_state_graph(StateGraph graph, GraphParams params, const OpenedSolution& solution, StopFlag& stop) {
    std::string message;
    std::optional<CState> table = graph_state_table(graph, params, message);
    if (!table) return {Verdict::Incorrect, "Convert to State Table: " + message};
    return grade_state_table(std::move(*table), solution, stop);
}

Grading grade_partial_graph(StateGraph graph, GraphParams params, const OpenedSolution& solution, StopFlag& stop) {
    // The comparison runs on this copy and the verdict reads copy.table, so the failing sequence
    // is worked out on the same table the pairs came from.
    OpenedSolution copy = solution;
    MessageRecorder recorder;
    ConversionView view;
    std::optional<PairTable> pairs = ComparePartialGraph(graph, params, "graph", copy, recorder, view, &stop);
    if (!pairs) return refusal(recorder.first);
    return verdict(*pairs, copy.table);
}

Grading compare_machines(const StepMachine& solution, const StepMachine& submission, StopFlag& stop) {
    if (submission.inputCount != solution.inputCount)
        return {Verdict::Incorrect, "the submission has " + std::to_string(submission.inputCount) + " inputs, the solution " +
                                        std::to_string(solution.inputCount)};
    if (submission.outputCount != solution.outputCount)
        return {Verdict::Incorrect, "the submission has " + std::to_string(submission.outputCount) +
                                        " outputs, the solution " + std::to_string(solution.outputCount)};
    // Bounds the work per pair: 16 inputs already mean 65536 steps of each machine for one pair.
    if (solution.inputCount > kMaxSteppedInputs)
        return {Verdict::NotGraded, "more than " + std::to_string(kMaxSteppedInputs) + " inputs"};
    // Both empty checks must precede the search, which divides by T and starts at pair 0. The
    // solution comes first, so a submission is not blamed when both are empty.
    if (solution.states.empty()) return {Verdict::NotGraded, "the solution has no states"};
    if (submission.states.empty()) return {Verdict::Incorrect, "the submission has no states"};

    // Breadth first over pairs (solution state, submission state), so the first difference
    // found ends the shortest sequence that shows one.
    const std::size_t T = submission.states.size();
    // The pair this one was first reached from and the inputs applied there. The starting pair
    // keeps from = -1, which ends the walk back in sequence_to.
    struct Reached {
        std::int64_t from = -1;
        std::uint32_t inputs = 0;
    };
    // Pair (s, t) has index s * T + t: with T = 3, pair (2, 1) is 7, and 7 / 3 = 2 and 7 % 3 = 1
    // give it back. An empty entry is a pair not reached yet.
    std::vector<std::optional<Reached>> reached(solution.states.size() * T);
    reached[0] = Reached{};
    std::deque<std::size_t> queue{0};
    // Collects inputs from the failing step back to the start, then reverses them. If input 2
    // leads from pair 0 to pair 4 and input 1 fails there, {1, 2} becomes {2, 1}.
    auto sequence_to = [&](std::size_t pair, std::uint32_t last) {
        std::vector<std::uint32_t> inputs{last};
        for (std::size_t at = pair; reached[at]->from >= 0; at = static_cast<std::size_t>(reached[at]->from))
            inputs.push_back(reached[at]->inputs);
        std::reverse(inputs.begin(), inputs.end());
        return "failing input sequence: " + sequence_text(inputs, solution.inputCount);
    };
    const std::uint32_t combinations = std::uint32_t{1} << solution.inputCount;
    while (!queue.empty()) {
        if (stop.take()) return {Verdict::NotGraded, "stopped"};
        const std::size_t pair = queue.front();
        queue.pop_front();
        const int s = static_cast<int>(pair / T);
        const int t = static_cast<int>(pair % T);
        for (std::uint32_t x = 0; x < combinations; ++x) {
            const MachineStep expected = step_machine(solution, s, x);
            const MachineStep given = step_machine(submission, t, x);
            for (std::size_t o = 0; o < expected.outputs.size(); ++o) {
                const char want = expected.outputs[o];
                // Only '0' or '1' in the solution binds the submission; an output the submission
                // lacks then counts as a difference.
                if ((want == '0' || want == '1') && (o >= given.outputs.size() || given.outputs[o] != want))
                    return {Verdict::Incorrect, sequence_to(pair, x)};
            }
            // Past this point the solution asks for nothing, so no pair is queued. Testing
            // given.next first would fail a submission that stops where the solution does.
            if (expected.next == kNoNextState) continue;
            if (given.next == kNoNextState) return {Verdict::Incorrect, sequence_to(pair, x)};
            const std::size_t next = static_cast<std::size_t>(expected.next) * T + static_cast<std::size_t>(given.next);
            // Pairs are marked when queued, so none is queued twice and the search ends even when
            // the machines loop.
            if (reached[next]) continue;
            reached[next] = Reached{static_cast<std::int64_t>(pair), x};
            queue.push_back(next);
        }
    }
    return {Verdict::Correct, {}};
}

}  // namespace vrx::grade
