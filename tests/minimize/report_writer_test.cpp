// The report's text, character for character.

#include <gtest/gtest.h>

#include "minimize/output_text.h"
#include "minimize/report_writer.h"

namespace vrx {
namespace {

ChartTerm term(const char* text, bool essential = false)
{
    ChartTerm t = *parse_term(text, 3);
    t.index = essential ? 1 : 0;
    return t;
}

struct Writer {
    explicit Writer(SimplifyOptions options = {}, DocKind kind = DocKind::Terms)
        : writer(out, ReportSetup{kind, options, {"A", "B", "C"}, {"F"}})
    {
    }
    OutputText out;
    ReportWriter writer;
};

std::vector<LineTerm> line(std::initializer_list<std::pair<const char*, bool>> terms)
{
    std::vector<LineTerm> out;
    for (auto [text, essential] : terms)
        out.push_back({term(text), essential});
    return out;
}

TEST(ReportWriter, SolutionLines)
{
    SimplifyOptions essentials;
    essentials.essentials = true;
    SimplifyOptions pos;
    pos.form = EquationForm::ProductOfSums;
    SimplifyOptions binary;
    binary.output_format = OutputFormat::Binary;
    SimplifyOptions binary_pos = binary;
    binary_pos.form = EquationForm::ProductOfSums;
    SimplifyOptions complemented;
    complemented.complemented = true;

    struct Case {
        const char* name;
        SimplifyOptions options;
        DocKind kind;
        std::vector<LineTerm> terms;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"sum of products", {}, DocKind::Terms, line({{"00-", true}, {"-10", false}, {"1-1", false}}),
         "F  =  A'B' + B C' + A C \r\n"},
        {"essential mark", essentials, DocKind::Terms, line({{"00-", true}, {"-10", false}, {"1-1", false}}),
         "F  =  A'B'* + B C' + A C \r\n"},
        {"product of sums", pos, DocKind::Terms, line({{"01-", false}}), "F  =  (A + B') \r\n"},
        {"product of sums, three literals", pos, DocKind::Terms, line({{"101", false}, {"10-", false}}),
         "F  =  (A'+ B + C') (A'+ B ) \r\n"},
        {"binary form", binary, DocKind::Terms, line({{"00-", false}, {"-10", false}}), "F  =  00- + -10 \r\n"},
        {"binary product of sums", binary_pos, DocKind::Terms, line({{"01-", false}}), "F  =  (10-) \r\n"},
        {"complemented", complemented, DocKind::Terms, line({{"1-1", false}}), "F' =  A C \r\n"},
        {"Karnaugh map", {}, DocKind::KMap, line({{"1-1", false}}), "F  =  A C .\r\n"},
    };
    for (const Case& c : cases) {
        Writer w(c.options, c.kind);
        w.writer.write_solution_line(0, c.terms);
        EXPECT_EQ(w.out.text(), c.expected) << c.name;
    }
}

TEST(ReportWriter, ConstantFunctions)
{
    SimplifyOptions pos;
    pos.form = EquationForm::ProductOfSums;
    struct Case {
        SimplifyOptions options;
        bool covers_all;
        std::string primes;
        std::string line;
    };
    const std::vector<Case> cases{
        {{}, true, "Prime Implicants for the Function F\r\n   1\r\n\r\n", "F  =  1\r\n"},
        {{}, false, "Prime Implicants for the Function F\r\n   None\r\n\r\n", "F  =  0\r\n"},
        {pos, true, "Prime Implicants for the Function F\r\n   (0)\r\n\r\n", "F  =  (0)\r\n"},
        {pos, false, "Prime Implicants for the Function F\r\n   None\r\n\r\n", "F  =  (1)\r\n"},
    };
    for (const Case& c : cases) {
        Writer w(c.options);
        w.writer.write_constant_primes(0, c.covers_all);
        w.writer.write_constant_line(0, c.covers_all);
        EXPECT_EQ(w.out.text(), c.primes + c.line);
    }
}

TEST(ReportWriter, CostsAndTotals)
{
    EXPECT_EQ(solution_cost(line({{"11-", false}}), 3), (SolutionCost{2, 1}));
    EXPECT_EQ(solution_cost(line({{"11-", false}, {"0-1", false}}), 3), (SolutionCost{6, 3}));
    EXPECT_EQ(solution_cost(line({{"1--", false}, {"0-1", false}}), 3), (SolutionCost{4, 2}));
    EXPECT_EQ(solution_cost({}, 3), (SolutionCost{0, 0}));

    Writer w;
    w.writer.write_cost_line({2, 1});
    w.writer.write_cost_line({1234567, 12});
    w.writer.write_totals({6, 3});
    EXPECT_EQ(w.out.text(),
              "\r\n     Input Cost = 2           Gate Cost  = 1\r\n"
              "\r\n     Input Cost = 1234567     Gate Cost  = 12\r\n"
              "\r\n      ***Total Input Cost = 6***\r\n      ***Total Gate  Cost = 3***\r\n\r\n");
}

TEST(ReportWriter, HeaderSeparatesFromEarlierText)
{
    SimplifyOptions petrick;
    petrick.routine = Routine::Petrick5;
    Writer w(petrick);
    w.writer.write_header();
    EXPECT_EQ(w.out.text(), "\r\n     Simplification Routine:  Petrick 5\r\n\r\n");
    const std::string header = w.out.text();
    w.writer.write_header();
    EXPECT_EQ(w.out.text(), header + "\r\n" + std::string(50, '*') + "\r\n" + header);
}

TEST(ReportWriter, PrimeListAndFlipFlopLabels)
{
    Writer w;
    TermList primes;
    primes.append(term("11-"));
    primes.append(term("0-0"));
    w.writer.write_prime_list(0, primes);
    EXPECT_EQ(w.out.text(), "Prime Implicants for the Function F\r\n   A B\r\n   A'C'\r\n2 Prime Implicants\r\n\r\n");

    // Flip-flop functions align on the state variable's name.
    Writer d;
    d.writer.set_function_labels({{"D(Q1)", 2}});
    d.writer.write_left_side(0);
    EXPECT_EQ(d.out.text(), "D(Q1) =  ");
}

}  // namespace
}  // namespace vrx
