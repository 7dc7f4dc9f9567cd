/*
 * Loads one solution, prepares what its kind of document needs for comparison, and grades
 * submission files against it. Loading reads the file, keeps a copy with an empty body as the
 * template for text submissions, and then checks or converts the solution. Grading reads a
 * submission, makes sure it belongs to the solution's family of kinds, and passes it to the
 * comparison for that family. Failures in reading or grading become part of the row, and the
 * prepared solution is shared by all calls.
 */
#include "grade/grader.h"

#include <chrono>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "app/file_io.h"
#include "app/open_rules.h"
#include "app/state_table_document.h"
#include "base/stop_flag.h"
#include "grade/function_table.h"
#include "grade/kmap_grading.h"
#include "grade/machine_grading.h"
#include "grade/message_recorder.h"
#include "kmap/kmap_payload.h"
#include "sm/sm_step.h"
#include "interchange/utf8_text.h"

namespace vrx::grade {

// What grading needs of the solution. Which of the optional members is filled depends on `kind`:
// prepare() fills the one that grade_document() dereferences for that kind, so the two switches
// must be changed together.
struct Grader::Prepared {
    std::string path;
    DocKind kind = DocKind::Terms;
    VlxDocument textTemplate;  // the solution's parameters and names, for submissions typed as text
    GradeOptions options;
    std::optional<OpenedSolution> table;  // state tables and state graphs
    std::optional<StepMachine> machine;   // SM charts
    std::optional<FunctionTable> functions;
    // Holds a reference to the table inside `functions`, so that table must stay where it is once
    // this is made. Prepared lives behind a unique_ptr and handing it to the Grader moves only the
    // pointer.
    std::unique_ptr<MinimumCosts> minima;  // of `functions`
    std::optional<CKMap_Map> map;  // Karnaugh maps, completed
};

namespace {

// A submission larger than any document a student writes is refused before it is read.
constexpr std::uintmax_t kMaxSubmissionBytes = 16u << 20;

// load_solution() recognises this text and the next one by comparison to set needsPassword, so an
// error must carry them unchanged.
constexpr std::string_view kNoPassword = "the solution is protected: give its password with --password";
constexpr std::string_view kWrongPassword = "the password of the protected solution is not right";

// Kinds that can be graded against each other. A truth table may answer a solution given as
// equations, and a state graph one given as a state table.
enum class Family { Functions, Machines, SmCharts, Maps };

Family family_of(DocKind kind) {
    switch (kind) {
    case DocKind::StateTable:
    case DocKind::StateGraph:
        return Family::Machines;
    case DocKind::SmChart:
        return Family::SmCharts;
    case DocKind::KMap:
        return Family::Maps;
    default:
        return Family::Functions;
    }
}

std::string_view family_kinds(Family family) {
    switch (family) {
    case Family::Functions:
        return "Terms, Equations, Truth Table or PLA Table";
    case Family::Machines:
        return "State Table or State Graph";
    case Family::SmCharts:
        return "SM Chart";
    case Family::Maps:
        break;
    }
    return "KMAP";
}

struct DocumentRead {
    std::optional<VlxDocument> document;
    std::string error;
};

// Lines end in CR LF in a document body, whatever the file had.
std::string body_of_text(std::string_view bytes) {
    std::string body;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char ch = bytes[i];
        if (ch == '\r' || ch == '\n') {
            body += "\r\n";
            // The LF of a CR LF pair is skipped, so the pair gives one line end and not two; a
            // lone CR or a lone LF also gives one.
            if (ch == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            body += ch;
        }
    }
    return body;
}

// A .vlx document, or a text file read as the body of a document like the template.
DocumentRead read_document(const std::string& path, const VlxDocument* textTemplate) {
    // With an error_code the file system calls report failure as a value instead of throwing, so a
    // bad path ends in a message of its own.
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) return {std::nullopt, "the file does not exist"};
    if (!std::filesystem::is_regular_file(status)) return {std::nullopt, "not a regular file"};
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return {std::nullopt, "cannot read the file: " + error.message()};
    // The limit is 16 * 1048576 = 16777216 bytes; a file of exactly that size is still read.
    if (size > kMaxSubmissionBytes) return {std::nullopt, "the file is too large to be a document"};
    FileReadResult bytes = read_whole_file(path);
    if (!bytes.bytes) return {std::nullopt, one_line(bytes.error)};
    if (is_vlx_path(path)) {
        VlxReadResult read = read_vlx(*bytes.bytes);
        if (!read.document) return {std::nullopt, "damaged: " + one_line(read.error)};
        return {std::move(read.document), {}};
    }
    // The template is null while the solution itself is loaded, so a text file is refused there.
    // load_solution() looks for the opening words of this message, so the two must be changed
    // together.
    if (!textTemplate || !body_text(*textTemplate))
        return {std::nullopt, "a text file, where the solution is a drawn document"};
    // The submission starts as a copy of the template and so has the solution's kind, parameters
    // and names; only the body is its own.
    VlxDocument doc = *textTemplate;
    *body_text(doc) = body_of_text(*bytes.bytes);
    return {std::move(doc), {}};
}

// Hands out its password at the first request and none afterwards, so a caller that asks again
// after a wrong password gets no further answer. Made without a password, it answers none from the
// start.
struct PasswordOnce final : PasswordSource {
    explicit PasswordOnce(std::optional<std::string> password) : password_(std::move(password)) {}
    std::optional<std::string> enter_password() override { return std::exchange(password_, std::nullopt); }

private:
    std::optional<std::string> password_;
};

// A submission's state table; a protected one is read as a checker reads its solution, since
// only its verdict is shown.
CState submission_table(const VlxDocument& doc) {
    // Nobody can be asked for a password during grading, and messages go to a recorder that is not
    // read. A table that does not open is graded as an empty CState.
    PasswordOnce none(std::nullopt);
    MessageRecorder quiet;
    std::optional<CState> table = OpenStateTable(stored_state_table(doc), /*asSolution=*/true, none, quiet);
    return table ? std::move(*table) : CState{};
}

Grading grade_functions(const Grader::Prepared& solution, const VlxDocument& doc, StopFlag& stop) {
    FunctionReading read = read_functions(doc);
    // Too many variables is a limit of the grading and not the student's mistake, so it gives
    // NotGraded; any other reading error counts as Incorrect.
    if (!read.table) return {read.beyondLimit ? Verdict::NotGraded : Verdict::Incorrect, read.error};
    const FunctionTable& expected = *solution.functions;
    const FunctionTable& given = *read.table;
    // The sizes must agree first, because the comparison and the costs below pair the functions of
    // both tables by index.
    if (given.variables != expected.variables || given.functions.size() != expected.functions.size())
        return {Verdict::Incorrect, "the submission has " + std::to_string(given.variables) + " variables and " +
                                        std::to_string(given.functions.size()) + " functions, the solution " +
                                        std::to_string(expected.variables) + " and " +
                                        std::to_string(expected.functions.size())};
    if (std::optional<std::string> difference = first_difference(expected, given))
        return {Verdict::Incorrect, *difference};
    long cost = 0;
    LeastCost least;
    for (std::size_t f = 0; f < given.functions.size(); ++f) {
        // The minimum is taken for the form the submission used, so a product of sums is measured
        // against the least product of sums, even if the solution is written the other way.
        const std::optional<LeastCost> function = solution.minima->least(f, given.functions[f].form, stop);
        if (!function) return {Verdict::NotGraded, "stopped"};
        cost += given.functions[f].cost;
        least.cost += function->cost;
        // One function without an exact minimum makes the whole sum inexact, and the detail then
        // speaks of the PI chart cover.
        least.exact = least.exact && function->exact;
    }
    const std::string costs = "input cost " + std::to_string(cost) + (least.exact ? ", minimum " : ", PI chart cover ") +
                              std::to_string(least.cost);
    // Costs are judged as totals over all functions: 7 + 5 = 12 against 6 + 5 = 11 is not minimal.
    // A total below the yardstick is still correct, since a PI chart cover need not be the
    // minimum.
    return {cost > least.cost ? Verdict::NotMinimal : Verdict::Correct, costs};
}

Grading grade_document(const Grader::Prepared& solution, VlxDocument& doc, StopFlag& stop) {
    // A solution graph was converted to a state table by prepare(), so both kinds share one case.
    // The std::get calls below rely on grade() having compared the families first; a payload of
    // another type would throw.
    switch (solution.kind == DocKind::StateGraph ? DocKind::StateTable : solution.kind) {
    case DocKind::StateTable:
        if (doc.kind() == DocKind::StateTable) return grade_state_table(submission_table(doc), *solution.table, stop);
        {
            // Within this family a document that is not a state table is a state graph. The graph
            // is moved out of the document, which is not used again. The partial option has an
            // effect here only, not on submitted state tables.
            auto& graph = std::get<StateGraphPayload>(doc.payload);
            if (solution.options.partial)
                return grade_partial_graph(std::move(graph.graph), std::move(graph.window.params), *solution.table, stop);
            return grade_state_graph(std::move(graph.graph), std::move(graph.window.params), *solution.table, stop);
        }
    case DocKind::SmChart: {
        auto& chart = std::get<SmChartPayload>(doc.payload);
        MessageRecorder recorder;
        std::optional<StepMachine> machine = SmChartStepMachine(chart.chart, chart.window.params, recorder);
        // A chart that cannot be converted is the student's error, so it counts as Incorrect and
        // the first recorded message explains it.
        if (!machine) return {Verdict::Incorrect, "Convert to PLA Table: " + one_line(recorder.first)};
        return compare_machines(*solution.machine, *machine, stop);
    }
    case DocKind::KMap:
        return grade_kmap(*solution.map, kmap_of_payload(std::get<KMapPayload>(doc.payload)), stop);
    default:
        return grade_functions(solution, doc, stop);
    }
}

// The protected solution's own messages may quote it: they are replaced by what happened.
std::string solution_error(const std::string& message, bool isProtected, std::string_view what) {
    if (isProtected || message.empty()) return std::string(what);
    return std::string(what) + ": " + one_line(message);
}

bool prepare_state_table(Grader::Prepared& prepared, const VlxDocument& doc, StopFlag& stop, std::string& error) {
    const StoredStateTable stored = stored_state_table(doc);
    const bool isProtected = stored.payload.isProtected != 0;
    MessageRecorder recorder;
    std::optional<CState> table;
    if (isProtected) {
        // A missing password is reported before any attempt to open, so that it can be told from a
        // wrong one.
        if (!prepared.options.password) {
            error = kNoPassword;
            return false;
        }
        PasswordOnce password(prepared.options.password);
        table = OpenStateTable(stored, /*asSolution=*/false, password, recorder);
        if (!table) {
            error = kWrongPassword;
            return false;
        }
    } else {
        table = LoadStateTable(stored);
    }
    // A solution that fails its own check is refused here, before any submission is measured
    // against it.
    if (!table->CheckTable(nullptr, OutputLayout::ByColumn, check_command::Solution, recorder, &stop)) {
        error = solution_error(recorder.first, isProtected, "the solution state table does not pass its check");
        return false;
    }
    table->FreeRows();
    prepared.table = OpenedSolution{std::move(*table), prepared.path};
    // Text submissions take the table's parameters, never its protected text.
    StateTablePayload& payload = std::get<StateTablePayload>(prepared.textTemplate.payload);
    payload.isProtected = 0;
    payload.password.clear();
    return true;
}

// Fills the members of Prepared for the document's kind and returns false with `error` set when
// the solution cannot be used. It may change the document, so load_solution() copies the template
// from it beforehand.
bool prepare(Grader::Prepared& prepared, VlxDocument& doc, StopFlag& stop, std::string& error) {
    MessageRecorder recorder;
    switch (doc.kind()) {
    case DocKind::StateTable:
        return prepare_state_table(prepared, doc, stop, error);
    case DocKind::StateGraph: {
        auto& graph = std::get<StateGraphPayload>(doc.payload);
        std::optional<CState> table = graph_state_table(graph.graph, graph.window.params, error);
        if (!table) {
            // `error` comes in with the converter's reason and goes out with that reason behind
            // the prefix.
            error = "the solution graph cannot be converted: " + error;
            return false;
        }
        if (!table->CheckTable(nullptr, OutputLayout::ByColumn, check_command::Solution, recorder, &stop)) {
            error = solution_error(recorder.first, false, "the converted solution does not pass its check");
            return false;
        }
        table->FreeRows();
        prepared.table = OpenedSolution{std::move(*table), prepared.path};
        return true;
    }
    case DocKind::SmChart: {
        auto& chart = std::get<SmChartPayload>(doc.payload);
        prepared.machine = SmChartStepMachine(chart.chart, chart.window.params, recorder);
        if (!prepared.machine) error = solution_error(recorder.first, false, "the solution chart cannot be converted");
        return prepared.machine.has_value();
    }
    case DocKind::KMap: {
        std::string message;
        prepared.map = completed_map(kmap_of_payload(std::get<KMapPayload>(doc.payload)), message);
        if (!prepared.map) error = solution_error(message, false, "the solution map is not complete");
        return prepared.map.has_value();
    }
    default: {
        FunctionReading read = read_functions(doc);
        if (!read.table) {
            error = "the solution: " + read.error;
            return false;
        }
        prepared.functions = std::move(read.table);
        // Made after the table has reached its final place, because MinimumCosts keeps a reference
        // to it. No cost is computed yet; that happens when a submission first asks for a function
        // and form.
        prepared.minima = std::make_unique<MinimumCosts>(*prepared.functions);
        return true;
    }
    }
}

}  // namespace

SolutionLoad load_solution(const std::string& path, const GradeOptions& options, StopFlag& stop) {
    DocumentRead read = read_document(path, nullptr);
    if (!read.document) {
        const bool text = read.error.rfind("a text file", 0) == 0;
        return {nullptr, text ? "the solution must be a .vlx document" : "the solution " + path + ": " + read.error, true};
    }
    auto prepared = std::make_unique<Grader::Prepared>();
    prepared->path = path;
    prepared->kind = read.document->kind();
    prepared->options = options;
    prepared->textTemplate = *read.document;
    // The solution's own text is removed, so the template passes on parameters and names but no
    // answer.
    if (std::string* body = body_text(prepared->textTemplate)) body->clear();
    std::string error;
    if (!prepare(*prepared, *read.document, stop, error)) {
        const bool password = error == kNoPassword || error == kWrongPassword;
        // A file that was read but refused leaves `unreadable` false; the last member tells the
        // caller whether another password could help.
        return {nullptr, std::move(error), false, password};
    }
    return {std::make_shared<const Grader>(std::move(prepared)), {}, false};
}

Grader::Grader(std::unique_ptr<const Prepared> prepared) : prepared_(std::move(prepared)) {}
// Defined here because the header only declares Prepared, and unique_ptr needs the complete type
// to delete it.
Grader::~Grader() = default;

const std::string& Grader::solution_path() const { return prepared_->path; }

GradeRow Grader::grade(const std::string& path, StopFlag& stop) const {
    // A steady clock is not moved by changes of the system time. The measured time includes
    // reading the file.
    const auto start = std::chrono::steady_clock::now();
    GradeRow row;
    row.file = path;
    Grading grading;
    // A submission that exhausts memory or trips a library error is a row like any other.
    try {
        DocumentRead read = read_document(path, &prepared_->textTemplate);
        if (!read.document) {
            // The kind stays empty in this row, as no document was read.
            grading = {Verdict::NotGraded, read.error};
        } else {
            row.kind = std::string(kind_name(read.document->kind()));
            const Family expected = family_of(prepared_->kind);
            // This comparison guards all of grade_document(): past it, the solution member and the
            // payload type used there match the documents.
            if (family_of(read.document->kind()) != expected)
                grading = {Verdict::NotGraded, "a " + row.kind + " document; the solution takes " + std::string(family_kinds(expected))};
            else
                grading = grade_document(*prepared_, *read.document, stop);
        }
    } catch (const std::bad_alloc&) {
        grading = {Verdict::NotGraded, "out of memory"};
    } catch (const std::exception& error) {
        // On a worker thread an escaping exception would end the whole run.
        grading = {Verdict::NotGraded, std::string("could not be graded: ") + error.what()};
    }
    row.verdict = grading.verdict;
    row.detail = vrx::latin1_to_utf8(grading.detail);  // documents hold Latin-1; rows are UTF-8
    row.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return row;
}

}  // namespace vrx::grade
