// Grading a generated class: right, dear and wrong submissions of every kind, files of other
// kinds, damaged and missing files, against solutions of every kind.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/state_table_document.h"
#include "app/vlx_document.h"
#include "base/stop_flag.h"
#include "grade/grade_run.h"
#include "grade/grade_table.h"
#include "grade/grader.h"
#include "grade/submission_files.h"
#include "graph/auto_layout_kiss2.h"
#include "kmap/kmap_payload.h"
#include "kmap/kmap_test_support.h"
#include "sm/sm_example_charts.h"
#include "sm/sm_texts.h"

namespace vrx::grade {
namespace {

namespace fs = std::filesystem;

std::string crlf(const std::string& text) {
    std::string out;
    for (char ch : text) out += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    return out;
}

VlxDocument text_document(DocKind kind, int variables, const std::string& body, char format = format_code::Decimal) {
    VlxDocument doc = *new_vlx_document(kind);
    doc.params.variables = static_cast<std::uint8_t>(variables);
    doc.params.functions = 1;
    doc.params.format = format;
    doc.params.names = names_code::Entered;
    for (int i = 0; i < variables; ++i) doc.names.inputs.push_back(std::string(1, static_cast<char>('A' + i)));
    doc.names.functions = {"F"};
    *body_text(doc) = crlf(body);
    return doc;
}

// A Mealy table of one input and one output, states named in its text.
VlxDocument state_document(const std::string& body) {
    VlxDocument doc = *new_vlx_document(DocKind::StateTable);
    doc.params.variables = 1;
    doc.params.functions = 1;
    auto& payload = std::get<StateTablePayload>(doc.payload);
    payload.columnCount = 2;
    payload.nameLength = 3;
    payload.text = crlf(body);
    return doc;
}

VlxDocument protected_document(VlxDocument doc, const std::string& password) {
    StoredStateTable stored = stored_state_table(doc);
    stored.payload.isProtected = 1;
    stored.payload.password = CState::ScramblePassword(password);
    CState scrambled;
    scrambled.text = stored.payload.text;
    scrambled.ScrambleText();
    stored.payload.text = scrambled.text;
    store_into(doc, stored);
    return doc;
}

VlxDocument graph_document(const std::string& kiss2) {
    GraphFromKiss2 read = ReadKiss2Graph(kiss2);
    EXPECT_TRUE(read.params) << read.error;
    VlxDocument doc = *new_vlx_document(DocKind::StateGraph);
    auto& payload = std::get<StateGraphPayload>(doc.payload);
    payload.window.params = *read.params;
    payload.graph = std::move(read.graph);
    return doc;
}

VlxDocument kmap_document(const std::string& cells, const std::string& equation) {
    CKMap kmap = test::map_of(cells);
    kmap.set_pane_text(equation);
    VlxDocument doc = *new_vlx_document(DocKind::KMap);
    auto& payload = std::get<KMapPayload>(doc.payload);
    payload.window.params = GraphParams::ForNewDocument(DocKind::KMap, kmap.map().variables(), 1);
    store_kmap(payload, kmap);
    return doc;
}

class Class : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("vrx_grade_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string save(const std::string& name, const VlxDocument& doc) {
        const VlxWriteResult written = write_vlx(doc);
        EXPECT_TRUE(written.bytes) << written.error;
        return write(name, *written.bytes);
    }
    std::string write(const std::string& name, const std::string& bytes) {
        const fs::path path = folder / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    std::shared_ptr<const Grader> load(const std::string& solution, GradeOptions options = {}) {
        StopFlag stop;
        SolutionLoad loaded = load_solution(solution, options, stop);
        EXPECT_TRUE(loaded.grader) << loaded.error;
        return loaded.grader;
    }

    // Every file of the folder but the solution, graded; rows by file name.
    std::map<std::string, GradeRow> grade_folder(const std::string& solution, GradeOptions options = {}) {
        std::shared_ptr<const Grader> grader = load(solution, options);
        std::map<std::string, GradeRow> rows;
        if (!grader) return rows;
        GradeRun run(grader, submission_files({folder.string()}, solution), 3);
        while (!run.wait_for(std::chrono::milliseconds(100))) {
        }
        for (GradeRow& row : run.rows()) rows[fs::path(row.file).filename().string()] = std::move(row);
        return rows;
    }

    fs::path folder;
};

struct Expected {
    Verdict verdict;
    std::string detail;  // a part of the detail
};

void expect_rows(const std::map<std::string, GradeRow>& rows, const std::map<std::string, Expected>& expected) {
    EXPECT_EQ(rows.size(), expected.size());
    for (const auto& [file, want] : expected) {
        auto it = rows.find(file);
        ASSERT_NE(it, rows.end()) << file;
        EXPECT_EQ(it->second.verdict, want.verdict) << file << ": " << it->second.detail;
        EXPECT_NE(it->second.detail.find(want.detail), std::string::npos) << file << ": " << it->second.detail;
    }
}

TEST_F(Class, CombinationalSubmissionsOfEveryKind) {
    // F(A, B, C) = C: minimum input cost 0 (one literal).
    const std::string solution = save("solution.vlx", text_document(DocKind::Terms, 3, "1 3 5 7.\n"));
    save("eq_right.vlx", text_document(DocKind::Equations, 3, "F = C.\n"));
    save("eq_dear.vlx", text_document(DocKind::Equations, 3, "F = A C + A' C.\n"));
    save("eq_wrong.vlx", text_document(DocKind::Equations, 3, "F = A.\n"));
    save("eq_pos.vlx", text_document(DocKind::Equations, 3, "F = (C).\n", '1'));
    save("eq_syntax.vlx", text_document(DocKind::Equations, 3, "F = A B C D.\n"));
    save("eq_none.vlx", text_document(DocKind::Equations, 3, "\n"));
    save("truth.vlx", text_document(DocKind::TruthTable, 3, "001 1\n011 1\n101 1\n111 1\n", format_code::Binary));
    save("pla.vlx", text_document(DocKind::PlaTable, 3, "--1  1\n", format_code::Binary));
    save("four.vlx", text_document(DocKind::Terms, 4, "1 3 5 7.\n"));
    write("typed.txt", "1 3 5 7.\n");
    write("typed_zeros.txt", ", 0 2 4 6.\n");
    write("sub/typed_wrong.TXT", "1 3 5.\n");
    write("damaged.vlx", std::string("\x01\x00\x05\x01garbage", 11));
    save("machine.vlx", state_document("A\tA\tA\t0\t0\n"));
    write("notes.pdf", "not a submission");
    write(".hidden.vlx", "left out");

    expect_rows(grade_folder(solution),
                {{"eq_right.vlx", {Verdict::Correct, "input cost 0, minimum 0"}},
                 {"eq_dear.vlx", {Verdict::NotMinimal, "input cost 6, minimum 0"}},
                 {"eq_wrong.vlx", {Verdict::Incorrect, "at A B C = 001: F is 1, the submission gives 0"}},
                 {"eq_pos.vlx", {Verdict::Correct, ""}},
                 {"eq_syntax.vlx", {Verdict::Incorrect, "Check Syntax: Undefined variable name !"}},
                 {"eq_none.vlx", {Verdict::Incorrect, "function F is not given"}},
                 {"truth.vlx", {Verdict::NotMinimal, "input cost 16"}},
                 {"pla.vlx", {Verdict::Correct, ""}},
                 {"four.vlx", {Verdict::Incorrect, "4 variables"}},
                 {"typed.txt", {Verdict::NotMinimal, ""}},
                 {"typed_zeros.txt", {Verdict::NotMinimal, ""}},
                 {"typed_wrong.TXT", {Verdict::Incorrect, "at A B C = 111: F is 1, the submission gives 0"}},
                 {"damaged.vlx", {Verdict::NotGraded, "damaged"}},
                 {"machine.vlx", {Verdict::NotGraded, "State Table document; the solution takes Terms"}}});
}

TEST_F(Class, DontCaresOfTheSolutionAcceptEitherValue) {
    // 1-terms 1 and 3, minterm 5 a don't care: A'C is minimal, C is wrong at 7.
    const std::string solution = save("solution.vlx", text_document(DocKind::Terms, 3, "1 3, , 5.\n"));
    save("minimal.vlx", text_document(DocKind::Equations, 3, "F = A' C.\n"));
    save("uses_x.vlx", text_document(DocKind::Equations, 3, "F = B' C + A' C.\n"));
    save("too_much.vlx", text_document(DocKind::Equations, 3, "F = C.\n"));
    save("open_where_cared.vlx", text_document(DocKind::PlaTable, 3, "0-1  1\n111  -\n", format_code::Binary));
    expect_rows(grade_folder(solution), {{"minimal.vlx", {Verdict::Correct, "input cost 2, minimum 2"}},
                                         {"uses_x.vlx", {Verdict::NotMinimal, "input cost 6, minimum 2"}},
                                         {"too_much.vlx", {Verdict::Incorrect, "at A B C = 111: F is 0"}},
                                         {"open_where_cared.vlx", {Verdict::Incorrect, "the submission gives open"}}});
}

TEST_F(Class, BeyondPetricksReachThePiChartCoverIsTheYardstick) {
    // F(A..G) = A over seven variables: one literal, input cost 0.
    std::string ones;
    for (int m = 64; m < 128; ++m) ones += std::to_string(m) + " ";
    const std::string solution = save("solution.vlx", text_document(DocKind::Terms, 7, ones + ".\n"));
    save("right.vlx", text_document(DocKind::Equations, 7, "F = A.\n"));
    save("dear.vlx", text_document(DocKind::Equations, 7, "F = A B + A B'.\n"));
    expect_rows(grade_folder(solution), {{"right.vlx", {Verdict::Correct, "input cost 0, PI chart cover 0"}},
                                         {"dear.vlx", {Verdict::NotMinimal, "input cost 6, PI chart cover 0"}}});
}

constexpr const char* kMachine = "A\tB\tA\t0\t1\nB\tC\tA\t0\t0\nC\tC\tA\t1\t0\n";
constexpr const char* kMachineKiss2 =
    ".i 1\n.o 1\n.r A\n0 A B 0\n1 A A 1\n0 B C 0\n1 B A 0\n0 C C 1\n1 C A 0\n";

TEST_F(Class, StateTablesAndGraphsByTheChecker) {
    const std::string solution = save("solution.vlx", state_document(kMachine));
    save("renamed.vlx", state_document("P\tQ\tP\t0\t1\nQ\tR\tP\t0\t0\nR\tR\tP\t1\t0\n"));
    save("wrong.vlx", state_document("P\tQ\tP\t0\t1\nQ\tR\tP\t0\t0\nR\tR\tP\t0\t0\n"));
    save("syntax.vlx", state_document("P\tQ\tP\t0\n"));
    save("graph_right.vlx", graph_document(kMachineKiss2));
    save("graph_wrong.vlx", graph_document(".i 1\n.o 1\n.r A\n0 A B 0\n1 A A 1\n0 B C 0\n1 B A 0\n0 C A 1\n1 C A 0\n"));
    // Says nothing about state C: only the Partial Graph Checker accepts it.
    save("graph_partial.vlx", graph_document(".i 1\n.o 1\n.r A\n0 A B 0\n1 A A 1\n0 B C 0\n1 B A 0\n"));
    write("typed.txt", "X\tY\tX\t0\t1\nY\tZ\tX\t0\t0\nZ\tZ\tX\t1\t0\n");

    expect_rows(grade_folder(solution),
                {{"renamed.vlx", {Verdict::Correct, ""}},
                 {"wrong.vlx", {Verdict::Incorrect, "failing input sequence: 0 0 0"}},
                 {"syntax.vlx", {Verdict::Incorrect, ""}},
                 {"graph_right.vlx", {Verdict::Correct, ""}},
                 {"graph_wrong.vlx", {Verdict::Incorrect, "failing input sequence: 0 0 0 0"}},
                 {"graph_partial.vlx", {Verdict::Incorrect, "failing input sequence"}},
                 {"typed.txt", {Verdict::Correct, ""}}});

    GradeOptions partial;
    partial.partial = true;
    const auto rows = grade_folder(solution, partial);
    EXPECT_EQ(rows.at("graph_partial.vlx").verdict, Verdict::Correct) << rows.at("graph_partial.vlx").detail;
    EXPECT_EQ(rows.at("graph_wrong.vlx").verdict, Verdict::Incorrect);
}

TEST_F(Class, ProtectedSolutionNeedsItsPasswordAndStaysUnquoted) {
    const std::string solution =
        save("solution.vlx", protected_document(state_document("QXA\tQXB\tQXA\t0\t1\nQXB\tQXC\tQXA\t0\t0\nQXC\tQXC\tQXA\t1\t0\n"), "secret"));
    save("right.vlx", state_document(kMachine));
    save("wrong.vlx", state_document("P\tQ\tP\t0\t1\nQ\tR\tP\t0\t0\nR\tR\tP\t0\t0\n"));
    write("typed.txt", "A\tB\tA\t0\t1\nB\tC\tA\t0\t0\nC\tC\tA\t1\t0\n");

    StopFlag stop;
    EXPECT_TRUE(load_solution(solution, {}, stop).needsPassword);
    GradeOptions wrong;
    wrong.password = "guess";
    const SolutionLoad guessed = load_solution(solution, wrong, stop);
    EXPECT_FALSE(guessed.grader);
    EXPECT_TRUE(guessed.needsPassword);

    GradeOptions right;
    right.password = "secret";
    const auto rows = grade_folder(solution, right);
    expect_rows(rows, {{"right.vlx", {Verdict::Correct, ""}},
                       {"wrong.vlx", {Verdict::Incorrect, "failing input sequence: 0 0 0"}},
                       {"typed.txt", {Verdict::Correct, ""}}});
    std::vector<GradeRow> all;
    for (const auto& [name, row] : rows) all.push_back(row);
    EXPECT_EQ(table_text(all).find("QX"), std::string::npos);
    EXPECT_EQ(csv_text(all).find("QX"), std::string::npos);
}

TEST_F(Class, SmChartsSteppedFromTheirResetStates) {
    const VlxDocument chart = test::example_chart_document();
    const std::string solution = save("solution.vlx", chart);
    save("same.vlx", chart);
    VlxDocument wrong = chart;
    auto& payload = std::get<SmChartPayload>(wrong.payload);
    apply_state_box_text(payload.chart.stateBoxes[1], "S1/Z1", payload.window.params);
    save("wrong_output.vlx", wrong);
    save("map.vlx", kmap_document("01010101", "F = C."));

    const auto rows = grade_folder(solution);
    expect_rows(rows, {{"same.vlx", {Verdict::Correct, ""}},
                       {"wrong_output.vlx", {Verdict::Incorrect, "failing input sequence: "}},
                       {"map.vlx", {Verdict::NotGraded, "the solution takes SM Chart"}}});
}

TEST_F(Class, KarnaughMapsByTheirCellsAndCheckSolution) {
    const std::string solution = save("solution.vlx", kmap_document("01010101", ""));
    save("right.vlx", kmap_document("01010101", "F = C."));
    save("dear.vlx", kmap_document("01010101", "F = A C + A' C."));
    save("equation_wrong.vlx", kmap_document("01010101", "F = A."));
    save("cell_wrong.vlx", kmap_document("01010100", "F = A B' C + A' C."));
    save("no_equation.vlx", kmap_document("01010101", ""));
    expect_rows(grade_folder(solution), {{"right.vlx", {Verdict::Correct, ""}},
                                         {"dear.vlx", {Verdict::NotMinimal, "not minimum"}},
                                         {"equation_wrong.vlx", {Verdict::Incorrect, "doesn't match the map"}},
                                         {"cell_wrong.vlx", {Verdict::Incorrect, "cell A B C = 111: the solution has 1, the map 0"}},
                                         {"no_equation.vlx", {Verdict::Incorrect, "equation pane is empty"}}});
}

TEST_F(Class, SolutionsThatCannotGrade) {
    StopFlag stop;
    const SolutionLoad missing = load_solution((folder / "none.vlx").string(), {}, stop);
    EXPECT_TRUE(missing.unreadable);
    const SolutionLoad damaged = load_solution(write("damaged.vlx", "\x05"), {}, stop);
    EXPECT_TRUE(damaged.unreadable);
    EXPECT_NE(damaged.error.find("damaged"), std::string::npos);
    const SolutionLoad text = load_solution(write("solution.txt", "1 3."), {}, stop);
    EXPECT_TRUE(text.unreadable);
    const SolutionLoad wrong = load_solution(save("wrong.vlx", text_document(DocKind::Terms, 3, "1 3\n")), {}, stop);
    EXPECT_FALSE(wrong.unreadable);
    EXPECT_NE(wrong.error.find("Missing period"), std::string::npos) << wrong.error;
}

TEST_F(Class, RowsKeepTheFileOrderOnAnyNumberOfThreads) {
    const std::string solution = save("solution.vlx", text_document(DocKind::Terms, 3, "1 3 5 7.\n"));
    std::vector<std::string> files;
    for (int i = 0; i < 40; ++i)
        files.push_back(save("s" + std::to_string(100 + i) + ".vlx",
                             text_document(DocKind::Equations, 3, i % 3 ? "F = C.\n" : "F = A.\n")));
    files.push_back((folder / "missing.vlx").string());
    std::shared_ptr<const Grader> grader = load(solution);
    ASSERT_TRUE(grader);
    for (int jobs : {1, 7}) {
        GradeRun run(grader, files, jobs);
        while (!run.wait_for(std::chrono::milliseconds(100))) {
        }
        const std::vector<GradeRow> rows = run.rows();
        ASSERT_EQ(rows.size(), files.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].file, files[i]);
            const Verdict want = i == 40 ? Verdict::NotGraded : i % 3 ? Verdict::Correct : Verdict::Incorrect;
            EXPECT_EQ(rows[i].verdict, want) << rows[i].file;
        }
    }
}

TEST(GradeRunCancel, KeepsTheRowsFinishedBeforeTheCancel) {
    // One worker: the first two files are graded at once, the third waits for the stop.
    auto grade = [](const std::string& file, StopFlag& stop) {
        while (file == "slow" && !stop.pending()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return GradeRow{file, "Terms", Verdict::Correct, {}, 0};
    };
    GradeRun run(grade, {"a", "b", "slow", "d"}, 1);
    while (run.done() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(run.wait_for(std::chrono::milliseconds(20))) << "the slow file holds the worker";
    run.cancel();
    EXPECT_TRUE(run.wait_for(std::chrono::seconds(60)));
    EXPECT_TRUE(run.cancelled());
    const std::vector<GradeRow> rows = run.rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].file, "a");
    EXPECT_EQ(rows[1].file, "b");
}

TEST(GradeTable, CsvQuotesAsSpreadsheetsRead) {
    const std::vector<GradeRow> rows{
        {"plain.vlx", "Terms", Verdict::Correct, "input cost 0, minimum 0", 0.0125},
        {"say \"hi\".vlx", "", Verdict::NotGraded, "line one\nline two", 2},
        {"caf\xC3\xA9.vlx", "KMAP", Verdict::NotMinimal, "", 0},
    };
    EXPECT_EQ(csv_text(rows),
              "\xEF\xBB\xBF"
              "file,kind,verdict,detail,seconds\r\n"
              "plain.vlx,Terms,correct,\"input cost 0, minimum 0\",0.013\r\n"
              "\"say \"\"hi\"\".vlx\",-,not graded,\"line one\nline two\",2.000\r\n"
              "caf\xC3\xA9.vlx,KMAP,not minimal,,0.000\r\n");
    const std::string table = table_text(rows);
    EXPECT_NE(table.find("3 submissions: 1 correct, 1 not minimal, 0 incorrect, 1 not graded"), std::string::npos);
    EXPECT_NE(table.find("caf\xC3\xA9.vlx      KMAP"), std::string::npos) << table;
}

}  // namespace
}  // namespace vrx::grade
