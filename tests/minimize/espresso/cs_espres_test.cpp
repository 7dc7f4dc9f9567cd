/*
 * Checks the path from entered input/output pairs to the printed report of the Espresso front end.
 * The first tests call the cover builder directly and look at how output characters and unused
 * state codes are split between the on-set F and the don't-care set D. The others go through one
 * helper that configures a simplifier, feeds it pairs, runs it and lets it write into an in-memory
 * text. They then compare that text, down to spaces and line ends, for the table and the equation
 * formats.
 */
#include "minimize/espresso/cs_espres.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/stop_flag.h"
#include "minimize/espresso/test_support.h"
#include "minimize/output_text.h"
#include "minimize/report_writer.h"
#include "support/scripted_prompter.h"

namespace vrx {
namespace {

using test::rows_of;

TEST(BuildEspressoCoversTest, PairsComeBackInEntryOrderSplitIntoFAndD)
{
    // The intake puts each new pair at the front.
    const IList pairs{{"1-0", "-1"}, {"0X1", "10"}, {"11-", "00"}};
    // One pair can feed both covers: outputs -1 put 1-0 into D for the first function and into F
    // for the second. The pair with outputs 00 lands in neither, and the X of an input part reads
    // as a dash.
    const EspressoCovers covers = build_espresso_covers(pairs, 3, 2, 0);
    EXPECT_EQ(rows_of(covers.f), (std::vector<std::string>{"0-1 10", "1-0 01"}));
    EXPECT_EQ(rows_of(covers.d), (std::vector<std::string>{"1-0 10"}));
}

TEST(BuildEspressoCoversTest, UnusedStateCodesBecomeDontCares)
{
    // Two state variables (the first two inputs); codes 00 and 01 are used, 10 and 11 not.
    const IList pairs{{"010", "0"}, {"001", "1"}};
    const EspressoCovers covers = build_espresso_covers(pairs, 3, 1, 2);
    EXPECT_EQ(rows_of(covers.f), (std::vector<std::string>{"001 1"}));  // the 0-output cube is dropped
    // The input after the state bits stays free, so one cube with all outputs set covers a whole
    // unused code.
    EXPECT_EQ(rows_of(covers.d), (std::vector<std::string>{"11- 1", "10- 1"}));
}

struct Report {
    std::string text;
    std::vector<std::string> messages;
};

// The calls must keep this order: begin, then the pairs, then run, and only then the display,
// which reads what the run left in the simplifier. The caller's list is in entry order.
Report simplify(Routine routine, OutputFormat format, const std::vector<TermPair>& entered, int n, int m)
{
    SimplifyOptions options;
    options.routine = routine;
    options.output_format = format;
    CS_espres simplifier(options);
    IntakeSetup setup;
    setup.variables = n;
    setup.functions = m;
    setup.document_kind = 4;
    EXPECT_TRUE(simplifier.begin(setup));
    for (const TermPair& p : entered)
        simplifier.add_pair(p.input, p.output);
    simplifier.set_header_text("PLA header");
    StopFlag stop;
    test::ScriptedPrompter prompter;
    EXPECT_TRUE(simplifier.run(stop, prompter));
    OutputText out;
    ReportWriter writer(out, ReportSetup{DocKind::PlaTable, options, {"A", "B"}, {"F", "G"}});
    EXPECT_TRUE(simplifier.display_results(writer, stop, prompter));
    return {out.text(), prompter.texts()};
}

TEST(CsEspresTest, MultipleOutputPlaFormKeepsSharedCube)
{
    const Report run = simplify(Routine::EspressoMultiple, OutputFormat::PlaTable, {{"11", "10"}, {"11", "01"}}, 2, 2);
    EXPECT_EQ(run.text, "PLA header\r\n____________________________________\r\n11  11  \r\n");
    EXPECT_TRUE(run.messages.empty());
}

TEST(CsEspresTest, SingleOutputPlaFormMergesEqualInputParts)
{
    // F = A'B' + AB, G = AB: the two results share the cube 11.
    const Report run = simplify(Routine::EspressoSingle, OutputFormat::PlaTable, {{"11", "11"}, {"00", "10"}}, 2, 2);
    // Searching backwards from position 0 can match only at the start of the text, so this checks
    // a prefix.
    EXPECT_EQ(run.text.rfind("PLA header\r\n____________________________________\r\n", 0), 0U) << run.text;
    EXPECT_NE(run.text.find("11  11  \r\n"), std::string::npos) << run.text;
    EXPECT_NE(run.text.find("00  10  \r\n"), std::string::npos) << run.text;
    // Header, rule and two rows: a fifth line would mean that 11 was written once per function.
    // The row order is left open.
    EXPECT_EQ(std::count(run.text.begin(), run.text.end(), '\n'), 4);
}

TEST(CsEspresTest, AlphanumericFormWritesOneLinePerFunctionWithConstants)
{
    // F = A + B (two terms), G has no 1-term: constant 0.
    const Report run = simplify(Routine::EspressoMultiple, OutputFormat::Alphanumeric, {{"1-", "10"}, {"01", "10"}}, 2, 2);
    // The entered 01 must widen to -1, since 11 is already covered by 1-; otherwise the second
    // term would read A'B.
    EXPECT_NE(run.text.find("F  =  A + B \r\n\r\n"), std::string::npos) << run.text;
    EXPECT_NE(run.text.find("G  =  0\r\n\r\n"), std::string::npos) << run.text;
}

TEST(CsEspresTest, ConstantOneFunction)
{
    const Report run = simplify(Routine::EspressoSingle, OutputFormat::Alphanumeric, {{"1-", "1"}, {"0-", "1"}}, 2, 1);
    // The exact match also shows that the header text set by the helper does not appear in the
    // equation format.
    EXPECT_EQ(run.text, "F  =  1\r\n\r\n");
}

}  // namespace
}  // namespace vrx
