#include <ostream>

#include "app/open_rules.h"
#include "app/vrx_doc.h"
#include "cli/cli.h"
#include "cli/document_source.h"
#include "cli/input_file.h"
#include "cli/state_table_source.h"
#include "cli/text_output.h"
#include "sequential/state_checker.h"
#include "sequential/table_storage.h"

namespace vrx::cli {

namespace {

// The solution named on the command line. A .vlx file is opened as the desktop opens a
// solution: only a state table is accepted, and a protected one opens without its password.
// A text body takes the document options, as the test does.
class CommandLineSolution final : public SolutionSource {
public:
    CommandLineSolution(std::string path, const Options& options) : path_(std::move(path)), options_(options) {}

    std::optional<OpenedSolution> OpenSolutionFile(Prompter& prompter) override {
        std::optional<VlxDocument> doc;
        if (is_vlx_path(path_)) {
            if (auto reason = unreadable_reason(path_)) {
                error = *reason;
                return std::nullopt;
            }
            OpenContext context;
            context.solution_open_in_progress = true;
            std::optional<OpenedDocument> opened = open_document_file(path_, context, prompter);
            if (!opened || !opened->document.input()) return std::nullopt;
            doc = *opened->document.input();
        } else {
            LoadResult loaded = load_document(path_, options_, prompter);
            if (!loaded.document) {
                error = loaded.status == kUsage ? loaded.error : std::string();
                return std::nullopt;
            }
            doc = std::move(loaded.document);
        }
        if (doc->kind() != DocKind::StateTable) {
            prompter.show(std::string(kSolutionMustBeStateTable));
            return std::nullopt;
        }
        NoPasswords passwords;
        std::optional<CState> table = OpenStateTable(stored_state_table(*doc), /*asSolution=*/true, passwords, prompter);
        if (!table) return std::nullopt;
        return OpenedSolution{std::move(*table), path_ == "-" ? std::string() : path_};
    }

    std::string error;  // a usage error met while reading a text body

private:
    struct NoPasswords final : PasswordSource {
        std::optional<std::string> enter_password() override { return std::nullopt; }
    };
    std::string path_;
    const Options& options_;
};

}  // namespace

int run_check_table(Context& context) {
    const auto& args = context.options.positional();
    if (args.size() != 2) return context.usage_error("check-table takes TEST and SOLUTION");
    if (args[0] == "-" && args[1] == "-") return context.usage_error("only one of TEST and SOLUTION can be stdin");
    int status = kSuccess;
    std::optional<CState> test = load_state_table(context, args[0], "check-table", status);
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
