/*
 * Grades submissions against one solution on several threads and prints a table, with a CSV file
 * on request. The solution is loaded first, then the list of submissions is built and handed to a
 * GradeRun. This thread polls the run so that an interrupt can cancel it. The rows finished by
 * then are still printed and saved.
 */
#include <algorithm>
#include <chrono>
#include <ostream>

#include "app/file_io.h"
#include "base/stop_flag.h"
#include "cli/cli.h"
#include "cli/interrupt_stop.h"
#include "cli/option_values.h"
#include "cli/output_path.h"
#include "grade/grade_run.h"
#include "grade/grade_table.h"
#include "grade/grader.h"
#include "grade/submission_files.h"

namespace vrx::cli {

namespace {

constexpr int kMaxJobs = 1024;
constexpr auto kPoll = std::chrono::milliseconds(50);

bool any_not_graded(const std::vector<grade::GradeRow>& rows) {
    for (const grade::GradeRow& row : rows)
        if (row.verdict == grade::Verdict::NotGraded) return true;
    return false;
}

}  // namespace

int run_grade(Context& context) {
    const auto& args = context.options.positional();
    if (args.size() < 2) return context.usage_error("grade takes a SOLUTION and at least one SUBMISSION");
    // Zero stands for a missing --jobs: a given value has to be 1 to 1024, so 0 cannot come from
    // the user.
    int jobs = 0;
    if (auto error = read_number(context.options, "jobs", 1, kMaxJobs, jobs)) return context.usage_error(*error);
    const std::optional<std::string> csv = context.options.value("csv");
    if (csv)
        if (std::optional<std::string> error = output_path_error(*csv, args, OutputKind::Plain)) {
            // The check speaks of -o; here the file is --csv's.
            if (error->rfind("-o ", 0) == 0) error->replace(0, 2, "--csv");
            return context.usage_error(*error);
        }

    grade::GradeOptions options;
    options.partial = context.options.has("partial");
    options.password = context.options.value("password");
    StopFlag& stop = interrupt_stop_flag();
    grade::SolutionLoad solution = grade::load_solution(args.front(), options, stop);
    // A file that cannot be read or lacks its password counts as a usage error; another failure to
    // load is a refusal.
    if (!solution.grader) {
        if (solution.unreadable || solution.needsPassword)
            return context.usage_error(solution.error);
        context.prompter.show(solution.error);
        return kRefused;
    }

    const std::vector<std::string> files =
        grade::submission_files(std::vector<std::string>(args.begin() + 1, args.end()), args.front());
    if (files.empty()) {
        context.prompter.show("No documents to grade (a folder is searched for .vlx and .txt files).");
        return kRefused;
    }

    const auto start = std::chrono::steady_clock::now();
    grade::GradeRun run(solution.grader, files, jobs);
    const bool verbose = context.options.has("verbose");
    // The thread count shown is capped by the number of files: 3 submissions with --jobs 8 are
    // reported as 3 threads.
    if (verbose)
        context.err << "Grading " << files.size() << " submissions on "
                    << std::min<std::size_t>(files.size(), jobs > 0 ? jobs : grade::GradeRun::default_jobs()) << " threads\n";
    // Polling every 50 ms bounds how long an interrupt waits to be noticed. After cancel() the
    // loop goes on until the run has ended, so rows() is not read while work is still under way.
    while (!run.wait_for(kPoll))
        if (stop.take()) run.cancel();
    if (verbose)
        context.err << "Graded in "
                    << grade::seconds_text(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count())
                    << " s\n";
    const std::vector<grade::GradeRow> rows = run.rows();

    context.out << grade::table_text(rows);
    // Saved before the test for a cancelled run, so a stopped run leaves its partial rows in the
    // CSV file too. A failed save returns first, without the message about stopping.
    if (csv) {
        const SaveResult saved = save_file_atomically(*csv, grade::csv_text(rows));
        if (!saved.ok) return context.usage_error(saved.error);
    }
    if (run.cancelled()) {
        context.prompter.show("Grading stopped: " + std::to_string(rows.size()) + " of " + std::to_string(files.size()) +
                              " submissions graded.");
        return kRefused;
    }
    // One ungraded submission is enough for the refusal status, although the table and the CSV
    // file are already written.
    return any_not_graded(rows) ? kRefused : kSuccess;
}

}  // namespace vrx::cli
