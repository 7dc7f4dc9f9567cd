/*
 * Checks how the text of a simplification report is turned back into recorded equations. Each test
 * passes report text and the variable names to the reader, then compares the resulting slots, with
 * terms written as one character per variable. Slots hold the state variables first and the output
 * functions after them, and a slot stays empty when its equation cannot be used. The last test
 * goes the other way and recovers the names from the report itself.
 */
#include "pal/equation_reader.h"

#include <gtest/gtest.h>

#include "terms/chart_term.h"

namespace vrx {
namespace {

// Raw string literals carry bare line feeds, while the reports end lines with CR LF. Use it only
// on such literals: text already written with \r\n would get a second \r.
std::string crlf(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// The variables argument is inputs plus state variables, and it sets the width of each text.
// Inputs come first: 1 is a true literal, 0 a complemented one, - an absent variable.
std::vector<std::string> term_texts(const RecordedEquation& equation, int variables) {
    std::vector<std::string> out;
    for (const ChartTerm& term : equation.terms) out.push_back(term_text(term, variables));
    return out;
}

using Terms = std::vector<std::string>;

// A State Table run with D flip-flops: 2 inputs, 2 state variables, 1 output, with the prime
// implicant lists, essential marks and costs switched on, below an earlier report.
constexpr std::string_view kStateReport = R"(
     Simplification Routine:  Espresso Multiple

Z1  = X1 X2 + Q1 

**************************************************

     Simplification Routine:  PI Chart

Prime Implicants for the Function D(Q1)
   X1 Q2'
1 Prime Implicants

D(Q1) = X1 Q2'* 

     Input Cost = 2          Gate Cost  = 1

D(Q2) = X1'Q1 * + X2 Q2 + X1 X2'Q1'Q2 

     Input Cost = 12         Gate Cost  = 4

Z1  = X1 Q1 + X2'Q2 

     Input Cost = 6          Gate Cost  = 3

      ***Total Input Cost = 20***
      ***Total Gate  Cost = 8***

)";

// The earlier Z1 = X1 X2 + Q1 must be ignored in favour of the last run. The essential marks, the
// cost lines and the implicant list must not turn into terms.
TEST(EquationReader, ReadsTheLastStateTableRunWithMarksAndCosts) {
    const EquationNames names{{"X1", "X2"}, {"Z1"}, {"Q1", "Q2"}};
    const RecordedEquations eq = read_recorded_equations(crlf(kStateReport), names);
    EXPECT_TRUE(eq.piChart);
    EXPECT_EQ(eq.functions, 1);
    EXPECT_EQ(eq.inputs, 2);
    EXPECT_EQ(eq.stateVariables, 2);
    ASSERT_TRUE(eq.equations[0] && eq.equations[1] && eq.equations[2]);
    EXPECT_FALSE(eq.equations[3]);
    EXPECT_TRUE(eq.equations[0]->registered);
    EXPECT_TRUE(eq.equations[1]->registered);
    EXPECT_FALSE(eq.equations[2]->registered);
    // Z1 sits in slot 2, after Q1 and Q2, but its function index counts from the first output and
    // is 0.
    EXPECT_EQ(eq.equations[2]->function, 0);
    EXPECT_EQ(term_texts(*eq.equations[0], 4), (Terms{"1--0"}));
    // X1'Q1 reads as 0-1-, X2 Q2 as -1-1 and X1 X2'Q1'Q2 as 1001, over the order X1 X2 Q1 Q2.
    EXPECT_EQ(term_texts(*eq.equations[1], 4), (Terms{"0-1-", "-1-1", "1001"}));
    EXPECT_EQ(term_texts(*eq.equations[2], 4), (Terms{"1-1-", "-0-1"}));
}

TEST(EquationReader, ReadsBinaryFormAndMooreOutputsOverStateVariablesOnly) {
    constexpr std::string_view text = R"(
     Simplification Routine:  PI Chart

D(Q1) = 1-0 + -11 
D(Q2) = 0-- 
Z1  = -1 
Z2  = 1- + 01 .
)";
    const RecordedEquations eq = read_recorded_equations(crlf(text), {{"A"}, {"Z1", "Z2"}, {"Q1", "Q2"}});
    ASSERT_TRUE(eq.equations[0] && eq.equations[1] && eq.equations[2] && eq.equations[3]);
    EXPECT_EQ(term_texts(*eq.equations[0], 3), (Terms{"1-0", "-11"}));
    // The two-character term -1 is widened with a dash for input A, giving --1.
    EXPECT_EQ(term_texts(*eq.equations[2], 3), (Terms{"--1"}));          // Moore: over Q1 Q2 only
    EXPECT_EQ(term_texts(*eq.equations[3], 3), (Terms{"-1-", "-01"}));  // a trailing '.' is dropped
}

// X10 and X11 must be matched before their prefix X1, otherwise X1'X10 would leave a stray 0
// behind.
TEST(EquationReader, NamesThatArePrefixesOfOthersAreTold) {
    const RecordedEquations eq =
        read_recorded_equations("F  = X1'X10 + X1 X11' \r\n", {{"X1", "X10", "X11"}, {"F"}, {}});
    ASSERT_TRUE(eq.equations[0]);
    EXPECT_EQ(term_texts(*eq.equations[0], 3), (Terms{"01-", "1-0"}));
}

// An unusable equation empties its own slot while the next one is still read. T flip-flops and too
// many outputs also cost the otherwise readable F = A its slot.
TEST(EquationReader, SlotsStayEmptyForWhatTheFitterCannotUse) {
    struct Case {
        const char* name;
        std::string text;
        EquationNames names;
        std::vector<bool> filled;
    };
    const EquationNames two{{"A", "B"}, {"F", "G"}, {}};
    const std::vector<Case> cases{
        {"product of sums", "F  = (A + B')(A'+ B ) \r\nG  = A B' \r\n", two, {false, true}},
        {"unknown name in a term", "F  = A C \r\nG  = B \r\n", two, {false, true}},
        {"missing function", "F  = A \r\n", two, {true, false}},
        {"constant function", "F  = 0 \r\nG  = 1 \r\n", two, {true, true}},
        {"T flip-flops", "T(Q1) = A \r\nF  = A \r\n", {{"A"}, {"F"}, {"Q1"}}, {false, false}},
        {"eleven outputs", "F  = A \r\n",
         {{"A"}, {"F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P"}, {}},
         {false}},
    };
    for (const Case& c : cases) {
        const RecordedEquations eq = read_recorded_equations(c.text, c.names);
        // Only the slots listed in filled are checked, so the eleven-output case looks at the
        // first one alone.
        for (std::size_t i = 0; i < c.filled.size(); ++i) EXPECT_EQ(eq.equations[i].has_value(), c.filled[i]) << c.name << i;
    }
    const RecordedEquations constants = read_recorded_equations("F  = 0 \r\nG  = 1 \r\n", two);
    // As the simplification records them: 0 without a term, 1 as the universal term.
    EXPECT_TRUE(constants.equations[0]->terms.empty());
    ASSERT_EQ(constants.equations[1]->terms.size(), 1u);
    // A zero mask compares no variable, so the term holds for every assignment.
    EXPECT_EQ(constants.equations[1]->terms[0].mask, 0u);
    EXPECT_EQ(constants.equations[1]->terms[0].data, 3u);
    EXPECT_FALSE(constants.piChart);
}

// Both lines are solutions for the same Q. Keeping the second would give -11 in place of 0-1.
TEST(EquationReader, PetrickKeepsTheFirstSolutionAndNamesOfInputsMarkRegisters) {
    constexpr std::string_view text = R"(
     Simplification Routine:  Petrick All

Q  = A B + A'Q 
Q  = A B + B Q 
)";
    const RecordedEquations eq = read_recorded_equations(crlf(text), {{"A", "B", "Q"}, {"Q"}, {}});
    EXPECT_FALSE(eq.piChart);
    ASSERT_TRUE(eq.equations[0]);
    EXPECT_TRUE(eq.equations[0]->registered);  // the function feeds its own input
    EXPECT_EQ(term_texts(*eq.equations[0], 3), (Terms{"11-", "0-1"}));
}

// D(Q1) and D(Q2) yield the state variables and Z1 the function, while the inputs are those the
// caller passes in.
TEST(EquationReader, NamesComeFromTheSolutionLinesOfTheLastReport) {
    const EquationNames names = names_from_report(crlf(kStateReport), {"X1", "X2"});
    EXPECT_EQ(names.functions, (NameList{"Z1"}));
    EXPECT_EQ(names.stateVariables, (NameList{"Q1", "Q2"}));
    EXPECT_EQ(names.inputs, (NameList{"X1", "X2"}));
}

}  // namespace
}  // namespace vrx
