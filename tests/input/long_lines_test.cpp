// Every text kind reads a long line whole: a body whose line is padded with blanks to 254,
// 255, 256 or 10,000 characters must give the same result as the body written short.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/document_simplify.h"
#include "base/stop_flag.h"
#include "minimize/output_text.h"
#include "sequential/kiss2.h"
#include "sequential/state_table.h"
#include "support/scripted_prompter.h"

namespace vrx {
namespace {

using test::ScriptedPrompter;

constexpr std::string_view kPad = "{pad}";

struct LongLineCase {
    const char* name;
    DocKind kind;  // DocKind::StateTable: a Mealy table of one input, two columns, one output
    int variables;
    char format;
    // The body; "{pad}" stands for blanks that bring its line to the length under test. The
    // text after the pad carries meaning, so a line cut anywhere changes the result.
    std::string body;
};

// The body with its pad grown until the padded line is `length` characters long.
std::string padded(const std::string& body, std::size_t length) {
    const std::size_t at = body.find(kPad);
    const std::size_t line_start = body.rfind('\n', at) == std::string::npos ? 0 : body.rfind('\n', at) + 1;
    std::size_t line_end = body.find_first_of("\r\n", at);
    if (line_end == std::string::npos) line_end = body.size();
    const std::size_t rest = line_end - line_start - kPad.size();
    std::string text = body;
    text.replace(at, kPad.size(), std::string(length - rest, ' '));
    return text;
}

std::string simplified(const LongLineCase& c, const std::string& body) {
    std::optional<VlxDocument> doc = new_vlx_document(c.kind);
    doc->params.variables = static_cast<std::uint8_t>(c.variables);
    doc->params.format = c.format;
    *body_text(*doc) = body;
    ScriptedPrompter prompter;
    OutputText out;
    StopFlag stop;
    const SimplifyOutcome outcome = simplify_document(*doc, SimplifyOptions{}, out, prompter, stop);
    EXPECT_EQ(outcome, SimplifyOutcome::Written) << c.name << ": " << prompter.only_text();
    return out.text();
}

std::string state_table_kiss2(const std::string& body) {
    StateTableParams p;
    p.inputCount = 1;
    p.outputCount = 1;
    p.columnCount = 2;
    p.nameLength = 1;
    CState table(p);
    table.SetDefaultHeadings(p.columnCount, p.inputCount);
    table.text = body;
    ScriptedPrompter prompter;
    std::optional<std::string> kiss2 = WriteKiss2(table, prompter);
    EXPECT_TRUE(kiss2) << prompter.only_text();
    return kiss2.value_or("");
}

std::string result_of(const LongLineCase& c, const std::string& body) {
    return c.kind == DocKind::StateTable ? state_table_kiss2(body) : simplified(c, body);
}

void PrintTo(const LongLineCase& c, std::ostream* out) { *out << c.name; }

class LongLines : public ::testing::TestWithParam<LongLineCase> {};

TEST_P(LongLines, AreReadWhole) {
    const LongLineCase& c = GetParam();
    std::string short_body = c.body;
    short_body.replace(short_body.find(kPad), kPad.size(), " ");
    const std::string expected = result_of(c, short_body);
    ASSERT_FALSE(expected.empty());
    for (std::size_t length : {254u, 255u, 256u, 10000u})
        EXPECT_EQ(result_of(c, padded(c.body, length)), expected) << c.name << " with a line of " << length;
}

INSTANTIATE_TEST_SUITE_P(
    EveryTextKind, LongLines,
    ::testing::Values(
        LongLineCase{"Terms", DocKind::Terms, 3, format_code::Decimal, "{pad}1 3 5 7."},
        LongLineCase{"Equations", DocKind::Equations, 3, format_code::Decimal, "Z1 = {pad}X1 X2 + X3."},
        LongLineCase{"TruthTable", DocKind::TruthTable, 3, format_code::Binary, "000 1\r\n{pad}110 1\r\n111 1"},
        LongLineCase{"PlaTable", DocKind::PlaTable, 3, format_code::Binary, "0-1 1\r\n{pad}11- 1"},
        LongLineCase{"StateTable", DocKind::StateTable, 1, format_code::Decimal, "A\tA\tB\t0\t0\r\nB{pad}A\tB\t0\t1"}),
    [](const ::testing::TestParamInfo<LongLineCase>& info) { return std::string(info.param.name); });

// The cases the fault was found with: the whole of 0..127 on one line of 402 characters, and
// a number behind 253 blanks.
TEST(LongLines, KeepEveryMintermOfALongTermsLine) {
    std::string line;
    for (int m = 0; m < 128; ++m) line += std::to_string(m) + (m < 127 ? " " : "");
    ASSERT_EQ(line.size(), 401u);
    const LongLineCase all{"Terms", DocKind::Terms, 8, format_code::Decimal, {}};
    EXPECT_NE(simplified(all, line + ".").find("Z1  =  X1' \r\n"), std::string::npos) << simplified(all, line + ".");

    const LongLineCase one{"Terms", DocKind::Terms, 7, format_code::Decimal, {}};
    EXPECT_EQ(simplified(one, std::string(253, ' ') + "127."), simplified(one, "127."));
}

}  // namespace
}  // namespace vrx
