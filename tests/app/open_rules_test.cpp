#include "app/open_rules.h"

#include <gtest/gtest.h>

namespace vrx {
namespace {

std::string code(int value) { return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)}; }

struct OpenCase {
    const char* name;
    std::string path;
    std::string file_start;
    OpenContext context;
    OpenAction action;
    DocKind kind;
    bool jedec;
    std::string message;
};

class OpenRules : public ::testing::TestWithParam<OpenCase> {};

TEST_P(OpenRules, Decides) {
    const OpenCase& c = GetParam();
    OpenDecision decision = decide_open(c.path, c.file_start, c.context);
    EXPECT_EQ(decision.action, c.action);
    EXPECT_EQ(decision.message, c.message);
    if (c.action == OpenAction::OpenDocument) {
        EXPECT_EQ(decision.kind, c.kind);
        EXPECT_EQ(decision.jedec_result, c.jedec);
    }
}

const OpenContext kIdle{};
const OpenContext kSolution{true, false};
const OpenContext kJedecOpen{false, true};
const std::string kIncompatible(kIncompatibleVlx);
const std::string kSolutionMessage(kSolutionMustBeStateTable);

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenRules,
    ::testing::Values(
        OpenCase{"Terms", "a.vlx", code(1) + "rest", kIdle, OpenAction::OpenDocument, DocKind::Terms, false, ""},
        OpenCase{"KMap", "dir.x/MAP.VLX", code(8), kIdle, OpenAction::OpenDocument, DocKind::KMap, false, ""},
        OpenCase{"OneByte", "a.vlx", "\x01", kIdle, OpenAction::Refuse, DocKind::Text, false, kIncompatible},
        OpenCase{"EmptyFile", "a.vlx", "", kIdle, OpenAction::Refuse, DocKind::Text, false, kIncompatible},
        OpenCase{"Code24", "a.vlx", code(24), kIdle, OpenAction::Refuse, DocKind::Text, false, kIncompatible},
        OpenCase{"Code0x0101", "a.vlx", code(0x0101), kIdle, OpenAction::Refuse, DocKind::Text, false, kIncompatible},
        OpenCase{"Code0", "a.vlx", code(0), kIdle, OpenAction::RefuseSilently, DocKind::Text, false,
                 "The file is not a Vorlix input document (kind code 0)."},
        OpenCase{"Code9", "a.vlx", code(9), kIdle, OpenAction::RefuseSilently, DocKind::Text, false,
                 "The file is not a Vorlix input document (kind code 9)."},
        OpenCase{"Code23", "a.vlx", code(23), kIdle, OpenAction::RefuseSilently, DocKind::Text, false,
                 "The file is not a Vorlix input document (kind code 23)."},
        OpenCase{"SolutionStateTable", "s.vlx", code(5), kSolution, OpenAction::OpenDocument, DocKind::StateTable,
                 false, ""},
        OpenCase{"SolutionTerms", "s.vlx", code(1), kSolution, OpenAction::Refuse, DocKind::Text, false,
                 kSolutionMessage},
        OpenCase{"SolutionCode0", "s.vlx", code(0), kSolution, OpenAction::Refuse, DocKind::Text, false,
                 kSolutionMessage},
        OpenCase{"SolutionTooShort", "s.vlx", "", kSolution, OpenAction::Refuse, DocKind::Text, false, kIncompatible},
        OpenCase{"Output", "adder_O.out", "", kIdle, OpenAction::OpenDocument, DocKind::Output, false, ""},
        OpenCase{"UpperCaseOutput", "NAME.OUT", "", kIdle, OpenAction::OpenDocument, DocKind::Output, false, ""},
        OpenCase{"Jedec", "RESULT_J.out", "", kIdle, OpenAction::OpenDocument, DocKind::Output, true, ""},
        OpenCase{"JedecWhileOpen", "RESULT_J.out", "", kJedecOpen, OpenAction::Refuse, DocKind::Text, false,
                 std::string(kCloseJedecResults)},
        OpenCase{"LowerJIsOutput", "result_j.out", "", kJedecOpen, OpenAction::OpenDocument, DocKind::Output, false,
                 ""},
        OpenCase{"UpperOutIsOutput", "RESULT_J.OUT", "", kJedecOpen, OpenAction::OpenDocument, DocKind::Output, false,
                 ""},
        OpenCase{"Text", "notes.txt", "", kIdle, OpenAction::OpenDocument, DocKind::Text, false, ""},
        OpenCase{"OtherName", "vlx", "", kIdle, OpenAction::OpenDocument, DocKind::Text, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OpenRules, ReadsTheKindCodeFromDisk) {
    OpenDecision decision = decide_open_path(std::string(VRX_TEST_DATA) + "/app/terms_1_3.vlx", {});
    EXPECT_EQ(decision.action, OpenAction::OpenDocument);
    EXPECT_EQ(decision.kind, DocKind::Terms);

    OpenDecision missing = decide_open_path("/nonexistent/folder/a.vlx", {});
    EXPECT_EQ(missing.action, OpenAction::Refuse);
    EXPECT_NE(missing.message.find("/nonexistent/folder/a.vlx"), std::string::npos);
}

TEST(OpenRules, OutputWindowTitle) {
    EXPECT_EQ(output_window_title("adder.vlx", false, false), "adder_O");
    EXPECT_EQ(output_window_title("a.b.vlx", false, false), "a_O");
    EXPECT_EQ(output_window_title("adder.vlx", true, true), "adder_C");
    EXPECT_EQ(output_window_title("adder.vlx", false, true), "adder_J");
    EXPECT_EQ(output_window_title("Terms1", false, false), "Terms1_O");
}

}  // namespace
}  // namespace vrx
