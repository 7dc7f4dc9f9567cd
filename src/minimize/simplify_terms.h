#pragma once
// The Simplification command without windows: check the document with a simplifier as its
// intake, warn by size, run the routine and write the report into the output text.

#include <string>
#include <vector>

#include "input/input_params.h"
#include "minimize/simplify_options.h"

namespace vrx {

class CNames;
class CSimplify;
class OutputText;
struct ReportSetup;
class Prompter;
class StopFlag;

enum class SimplifyOutcome {
    Written,        // the report was written
    Refused,        // the document's check refused it (message shown)
    Declined,       // the user gave up at the size warning
    RunFailed,      // the routine failed or was stopped (message shown); nothing written
    DisplayFailed,  // the report stopped part way (message shown where one applies)
    Unsupported,    // the routine does not apply to the document
};

// The steps after a document handed its terms to the simplifier: the size warning, the run
// and the report, appended to `out`.
SimplifyOutcome run_and_report(CSimplify& simplifier, ReportSetup report, OutputText& out, Prompter& prompter,
                               StopFlag& stop);

// Runs the Simplification command on the body lines of a Terms document. The report is
// appended to `out` (a separator first when it already holds text).
SimplifyOutcome simplify_terms(const std::vector<std::string>& lines, const InputParams& params, const CNames& names,
                               const SimplifyOptions& options, OutputText& out, Prompter& prompter, StopFlag& stop);

}  // namespace vrx
