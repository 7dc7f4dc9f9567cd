#include "graph/to_pla.h"

#include <gtest/gtest.h>

#include "input/names.h"
#include "support/scripted_prompter.h"

namespace vrx {
namespace {

GraphLabelData label(std::string in, std::string out, std::vector<std::string> cubes = {}) {
    if (cubes.empty()) cubes = {in};
    return {std::move(in), std::move(out), std::move(cubes)};
}

GraphArcData arc(int to, std::vector<GraphLabelData> labels) { return {to, true, true, std::move(labels)}; }

TEST(GraphToPla, AlphanumericLabelGivesALinePerInputCube) {
    // X1 + X2 on two inputs: the cubes 1- and 01.
    GraphMachine g{2, 1, false, false, {}};
    g.states.push_back({"S0", "", {arc(1, {label("11", "1", {"1-", "01"})}), arc(0, {label("00", "0")})}});
    g.states.push_back({"S1", "", {arc(0, {label("--", "0")})}});
    test::ScriptedPrompter prompter;
    const ConversionCodes codes = ConversionAssignment('1', {}, 0, 2);
    std::optional<PlaConversion> pla = ConvertGraphToPla(g, codes, CNames(2, 1, 0), prompter);
    ASSERT_TRUE(pla);
    EXPECT_EQ(pla->lines, (std::vector<std::string>{"01-  11", "001  11", "000  00", "1--  00"}));
    EXPECT_EQ(pla->inputs, 3);
    EXPECT_EQ(pla->outputs, 2);
    EXPECT_EQ(pla->inputNames, (NameList{"Q1", "X1", "X2"}));
    EXPECT_EQ(pla->outputNames, (NameList{"D(Q1)", "Z1"}));
}

TEST(GraphToPla, MooreLinesCarryTheSourceStateOutputAndItsCodes) {
    GraphMachine g{1, 2, true, true, {}};
    g.states.push_back({"A", "10", {arc(2, {label("1", "")}), arc(0, {label("0", "")})}});
    g.states.push_back({"B", "01", {arc(0, {label("-", "")})}});
    g.states.push_back({"C", "11", {arc(1, {label("-", "")})}});
    test::ScriptedPrompter prompter;
    const ConversionCodes codes = ConversionAssignment('0', {3, 1, 2}, 2, 3);
    std::optional<std::vector<std::string>> lines = BuildPlaLines(g, codes, prompter);
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (std::vector<std::string>{"111  1010", "110  1110", "01-  1101", "10-  0111"}));
}

TEST(GraphToPla, LabelsThatCannotGiveALineStopTheConversion) {
    const struct {
        GraphArcData arc;
        const char* message;
    } cases[] = {
        {{0, false, false, {}}, "An arc without input label !"},
        {arc(0, {label("", "1")}), "Input field is empty!"},
        {arc(0, {label("1", "")}), "Output field is empty!"},
        {arc(-1, {label("1", "1")}), "Dangling arc !"},
    };
    for (const auto& c : cases) {
        GraphMachine g{1, 1, false, true, {}};
        g.states.push_back({"S0", "", {c.arc}});
        test::ScriptedPrompter prompter;
        EXPECT_FALSE(BuildPlaLines(g, ConversionAssignment('1', {}, 0, 1), prompter));
        EXPECT_EQ(prompter.only_text(), c.message);
    }
}

}  // namespace
}  // namespace vrx
