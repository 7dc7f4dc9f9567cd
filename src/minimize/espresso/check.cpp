/*
 * Compares a minimized cover with its source by containment in both directions: first each input
 * cube against the result alone, then each result cube against the input and the don't-care cubes
 * together. Neither pass ends at a failure, so one run reports each uncovered cube, and the
 * summary follows once. The stop flag is polled before each cube and ends the check without a
 * verdict.
 */
#include "base/prompter.h"
#include "base/stop_flag.h"
#include "minimize/espresso/espresso.h"
#include "minimize/espresso/tautology.h"

namespace vrx {

namespace {

constexpr char kNotCoveredByResult[] = "F does not cover this cube:  ";
constexpr char kResultNotCovered[] = "This cube of F is not covered:  ";
constexpr char kInvalid[] =
    "The solution does not appear to be valid.\nThere are two possibilities:\n 1. The program has a bug.\n 2. The "
    "terms in file 'F' overlap those in 'D'.\n";

}  // namespace

CheckOutcome check_espresso_result(const Cover& input, const Cover& d, const Cover& result, StopFlag& stop,
                                   Prompter& prompter)
{
    const int n = input.variables;
    const int m = input.outputs;
    bool valid = true;
    for (const Cube& c : input.cubes) {
        if (stop.take()) {
            prompter.show(kCheckerFailed);
            return CheckOutcome::Stopped;
        }
        if (!cube_is_covered(c, {result.cubes}, n)) {
            prompter.show(kNotCoveredByResult + cube_text(c, n, m));
            valid = false;
        }
    }
    for (const Cube& c : result.cubes) {
        if (stop.take()) {
            prompter.show(kCheckerFailed);
            return CheckOutcome::Stopped;
        }
        // D counts here because a cube may have grown into it: with input x·y and D x·y', a result
        // cube x passes.
        if (!cube_is_covered(c, {input.cubes, d.cubes}, n)) {
            prompter.show(kResultNotCovered + cube_text(c, n, m));
            valid = false;
        }
    }
    if (!valid)
        prompter.show(kInvalid);
    return valid ? CheckOutcome::Valid : CheckOutcome::Invalid;
}

}  // namespace vrx
