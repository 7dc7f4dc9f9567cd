#include <ostream>

#include "app/vrx_doc.h"
#include "cli/cli.h"
#include "cli/document_options.h"
#include "cli/document_source.h"
#include "cli/solution_file.h"
#include "cli/state_table_source.h"
#include "cli/text_output.h"
#include "sequential/state_checker.h"

namespace vrx::cli {

int run_check_table(Context& context) {
    const auto& args = context.options.positional();
    if (args.size() != 2) return context.usage_error("check-table takes TEST and SOLUTION");
    if (args[0] == "-" && args[1] == "-") return context.usage_error("only one of TEST and SOLUTION can be stdin");
    int status = kSuccess;
    // The document options describe either file (a text body); the text SOLUTION names any
    // that applies to neither.
    std::optional<CState> test = load_state_table(context, args[0], "check-table", status, kDocumentOptionNames);
    if (!test) return status;
    if (test->text.empty()) {  // the desktop keeps the command disabled
        context.prompter.show("The test state table is empty");
        return kRefused;
    }

    CommandLineSolution solution(args[1], context.options);
    const std::string testPath = args[0] == "-" ? std::string() : args[0];
    std::optional<std::string> report = RunChecker(*test, testPath, solution, context.prompter);
    if (!solution.error.empty()) return context.usage_error(solution.error);
    if (!report) return kRefused;
    write_text(context.out, *report, context.options.has("crlf"));
    // Batch grading reads the verdict from the exit status; by default both verdicts succeed.
    constexpr int kIncorrectTable = 3;
    if (context.options.has("verdict-exit") && !ReportsCorrectTable(*report)) return kIncorrectTable;
    return kSuccess;
}

}  // namespace vrx::cli
