// State texts and arc labels of state graphs in both formats: the cubes they stand for or the
// message that refuses them.
#include <gtest/gtest.h>

#include "graph/label_check.h"

namespace vrx {
namespace {

// Names stay at their defaults, X1, X2 and so on for inputs and Z1, Z2 and so on for outputs,
// which the alphanumeric cases rely on.
GraphParams params(int inputs, int outputs, char machine, char format) {
    GraphParams p = GraphParams::ForNewDocument(DocKind::StateGraph, inputs, outputs);
    p.machineType = machine;
    p.labelFormat = format;
    return p;
}

// The machine type is a character, so '0' and '1' here are digits as stored and not the numbers 0
// and 1.
constexpr char kMealy = '0';
constexpr char kMoore = '1';
constexpr char kBinary = label_format::Binary;
constexpr char kAlpha = label_format::Alphanumeric;

// The cubes are compared only when message is 0. For a refusal, shown is needed where the message
// has numbers filled in; left empty, the plain text of the message number is expected.
struct LabelCase {
    char machine;
    char format;
    std::string text;
    int message;                            // 0: accepted
    std::vector<std::string> inputCubes;    // when accepted
    std::vector<std::string> outputCubes;
    std::string shown = {};                 // the text shown for a refusal, when it is formatted
};

class LabelTable : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LabelTable, GivesCubesOrMessage) {
    const LabelCase& c = GetParam();
    // Binary cases use 2 inputs and 1 output; alphanumeric ones X1..X3 and Z1..Z2.
    const bool binary = c.format == kBinary;
    GraphParams p = params(binary ? 2 : 3, binary ? 1 : 2, c.machine, c.format);
    // The label starts with junk in each field, so a refusal that had already written part of its
    // result would show up, and an accepted text must replace the old cubes.
    CLabel label{"stale", "b", "c", {"x"}, {"y"}};
    const CLabel before = label;
    // The text is passed beside the label, whose own text is "stale". The case of three blanks is
    // not an empty text, so it is refused as blank and the stored text is not checked instead.
    GraphCheck check = check_label(p, label, c.text);
    EXPECT_EQ(check.message, c.message) << c.text;
    if (c.message != 0) {
        EXPECT_EQ(label, before) << "a refused label stays as it was";
        EXPECT_EQ(check.text(), c.shown.empty() ? std::string(graph_message_text(c.message)) : c.shown);
        return;
    }
    EXPECT_EQ(label.inputCubes, c.inputCubes) << c.text;
    EXPECT_EQ(label.outputCubes, c.outputCubes) << c.text;
    EXPECT_EQ(label.text, "stale") << "the check leaves the typed text to its caller";
}

// A cube has one character per variable, with '-' for an unused input. Products of a sum are cut
// until they no longer overlap: X1 + X2 gives 1-- and 01-, while in X3'+X1 the first product is
// the one cut, from --0 to 0-0. Using X1 twice is refused even across a plus sign. A Mealy sum
// repeats its output cube, one for each input cube. The 258 characters equal 2 modulo 256, so a
// count kept in one byte would wrongly pass as two inputs.
INSTANTIATE_TEST_SUITE_P(
    Labels, LabelTable,
    ::testing::Values(
        // Binary, Mealy.
        LabelCase{kMealy, kBinary, "01/1", 0, {"01"}, {"1"}},
        LabelCase{kMealy, kBinary, "  -1/0", 0, {"-1"}, {"0"}},
        LabelCase{kMealy, kBinary, "01", 1009, {}, {}},
        LabelCase{kMealy, kBinary, "0/1", 1002, {}, {}, "The number of input variables is 1 !\n It must be 2 !"},
        LabelCase{kMealy, kBinary, "01/11", 1004, {}, {}, "The number of output variables is 2 !\n It must be 1 !"},
        LabelCase{kMealy, kBinary, "0x/1", 1001, {}, {}},
        LabelCase{kMealy, kBinary, "01/x", 1003, {}, {}},
        LabelCase{kMealy, kBinary, "01/", 1013, {}, {}},
        LabelCase{kMealy, kBinary, "/1", 1012, {}, {}},
        LabelCase{kMealy, kBinary, "   ", 1000, {}, {}},
        // Binary, Moore: the "/" is not an input character.
        LabelCase{kMoore, kBinary, "1-", 0, {"1-"}, {}},
        LabelCase{kMoore, kBinary, "0/1", 1001, {}, {}},
        LabelCase{kMoore, kBinary, std::string(258, '1'), 1002, {}, {},
                  "The number of input variables is 258 !\n It must be 2 !"},
        // Alphanumeric, Moore.
        LabelCase{kMoore, kAlpha, "X1 X2'", 0, {"10-"}, {}},
        LabelCase{kMoore, kAlpha, "X1 + X2", 0, {"1--", "01-"}, {}},
        LabelCase{kMoore, kAlpha, "X3'+X1", 0, {"0-0", "1--"}, {}},
        LabelCase{kMoore, kAlpha, "X1 + X1'", 1007, {}, {}},
        LabelCase{kMoore, kAlpha, "X1 X1", 1007, {}, {}},
        LabelCase{kMoore, kAlpha, "X9", 1005, {}, {}},
        LabelCase{kMoore, kAlpha, "1", 0, {"---"}, {}},
        LabelCase{kMoore, kAlpha, "-", 0, {"---"}, {}},
        LabelCase{kMoore, kAlpha, "X1/Z1", 1018, {}, {}},
        // Alphanumeric, Mealy.
        LabelCase{kMealy, kAlpha, "X1 X2'/Z1 Z2", 0, {"10-"}, {"11"}},
        LabelCase{kMealy, kAlpha, "X1/0", 0, {"1--"}, {"00"}},
        LabelCase{kMealy, kAlpha, "X1 + X2/Z2", 0, {"1--", "01-"}, {"01", "01"}},
        LabelCase{kMealy, kAlpha, "X1/Z1 + Z2", 1014, {}, {}},
        LabelCase{kMealy, kAlpha, "X1/Z1 Z1", 1008, {}, {}},
        LabelCase{kMealy, kAlpha, "X1/Z7", 1006, {}, {}},
        LabelCase{kMealy, kAlpha, "X1", 1009, {}, {}},
        LabelCase{kMealy, kAlpha, "X1/", 1013, {}, {}},
        LabelCase{kMealy, kAlpha, " /Z1", 1012, {}, {}}));

TEST(LabelCheck, WholeGraphStopsAtTheFirstFaultInListOrder) {
    GraphParams p = params(2, 1, kMoore, kBinary);
    StateGraph g;
    for (const char* text : {"A", "B"}) {
        auto& s = g.add_state(std::make_unique<CGrfState>());
        s.name = text;
        s.outputBits = "1";
    }
    auto arc = std::make_unique<CArc>();
    arc->labels = CLabelList{};
    // The comma makes two labels. "1-" fits two inputs, but "0" has one character, which is the
    // count of 1 in the expected message.
    set_label_list_text(*arc->labels, "1-,0");
    g.states[0]->add_arc(std::move(arc));
    EXPECT_EQ(check_states_and_labels(p, g).text(), "The number of input variables is 1 !\n It must be 2 !");
    // Now B is faulty too, lacking the output a Moore state needs, yet the label under A is still
    // reported because a state's arcs are checked before the next state.
    g.states[1]->outputBits.clear();
    EXPECT_EQ(check_states_and_labels(p, g).message, graph_msg::InputCount) << "the label of A comes before B";
    // With A's labels repaired, the walk gets as far as B and reports its missing output.
    set_label_list_text(*g.states[0]->arcs[0]->labels, "1-,01");
    EXPECT_EQ(check_states_and_labels(p, g).message, graph_msg::StateNeedsOutput);
    g.states[1]->outputBits = "0";
    EXPECT_TRUE(check_states_and_labels(p, g).ok());
    // The check also writes its result: the cubes now sit in the labels of the graph itself.
    EXPECT_EQ(g.states[0]->arcs[0]->labels->labels[1].inputCubes, (std::vector<std::string>{"01"}));
}

TEST(LabelCheck, EmptyTextChecksTheStoredText) {
    GraphParams p = params(2, 1, kMealy, kBinary);
    CLabel label{"10/1", {}, {}, {}, {}};
    // With no text argument the label's own text "10/1" is parsed, and its two halves land in
    // inputBits and outputBits.
    ASSERT_TRUE(check_label(p, label).ok());
    EXPECT_EQ(label.inputBits, "10");
    EXPECT_EQ(label.outputBits, "1");
}

TEST(LabelCheck, AlphanumericBitsHoldEveryLiteralOfTheField) {
    GraphParams p = params(3, 2, kMealy, kAlpha);
    CLabel label;
    // Positions follow the variable and not the typing order: X1 gives 1, the unused X2 gives '-',
    // and X3' gives 0. An output that is not named becomes 0 instead, so Z2 alone is 01.
    ASSERT_TRUE(check_label(p, label, "X3' X1/Z2").ok());
    EXPECT_EQ(label.inputBits, "1-0");
    EXPECT_EQ(label.outputBits, "01");
}

TEST(LabelCheck, ListStopsAtItsFirstRefusedLabel) {
    GraphParams p = params(2, 1, kMealy, kBinary);
    CLabelList list;
    // The list is split at commas and the blanks around a label are dropped, but no text is
    // checked yet; the bad "1x/0" is kept until check_label_list runs.
    set_label_list_text(list, "01/1, 1x/0 ,11/1");
    ASSERT_EQ(list.labels.size(), 3u);
    EXPECT_EQ(list.labels[1].text, "1x/0");
    EXPECT_EQ(check_label_list(p, list).message, graph_msg::InputIllegalCharacter);
    EXPECT_EQ(list.display_text(), "01/1,1x/0,11/1");
    // Setting the text again replaces the old labels, so the refused one is gone. The flag in
    // display_text below leaves out the outputs.
    set_label_list_text(list, "01/1,11/0");
    EXPECT_TRUE(check_label_list(p, list).ok());
    EXPECT_EQ(list.display_text(true), "01,11");
}

TEST(LabelCheck, DisjointCubesCompareOnlyEqualOutputsOfMealyLabels) {
    // The first and third cubes share output 1 and overlap where X1 and X3 are both 1, so the
    // third becomes 0-1. The combination 011 stays in both the second and third cubes, because
    // their outputs differ.
    CLabel mealy{"", "", "", {"1--", "-1-", "--1"}, {"1", "0", "1"}};
    make_cubes_disjoint(mealy, false);
    // -1- has another output and stays; --1 is cut against 1-- only.
    EXPECT_EQ(mealy.inputCubes, (std::vector<std::string>{"1--", "-1-", "0-1"}));
}

TEST(LiteralField, OneVariableFlagSplitsAProductIntoSingleCubes) {
    CNames names(3, 2, 0);
    std::string bits;
    std::vector<std::string> cubes;
    // With the last argument true, Z1 Z2 gives one cube for each variable; in a label the same
    // product is the single cube 11.
    EXPECT_EQ(parse_literal_field(FieldSide::Output, "Z1 Z2", names, 2, bits, &cubes, nullptr, true), 0);
    EXPECT_EQ(cubes, (std::vector<std::string>{"10", "01"}));
    // A real product inside a sum cannot be split this way and is refused, and the cubes left from
    // the call above are cleared.
    EXPECT_EQ(parse_literal_field(FieldSide::Input, "X1 X2 + X3", names, 3, bits, &cubes, nullptr, true),
              graph_msg::ComplexExpression);
    EXPECT_TRUE(cubes.empty());
    // A sum of single literals passes. Its cubes are not made disjoint here: 1-- and --0 both
    // cover 1-0.
    EXPECT_EQ(parse_literal_field(FieldSide::Input, "X1 + X3'", names, 3, bits, &cubes, nullptr, true), 0);
    EXPECT_EQ(cubes, (std::vector<std::string>{"1--", "--0"}));
}

TEST(LiteralField, OutputCubeRepeatsForEveryInputCube) {
    CNames names(2, 2, 0);
    std::string bits;
    std::vector<std::string> cubes;
    // The output cubes are matched to the input cubes by position, so two input cubes need the
    // same output twice.
    const std::vector<std::string> inputs{"1-", "01"};
    EXPECT_EQ(parse_literal_field(FieldSide::Output, "Z2", names, 2, bits, &cubes, &inputs), 0);
    EXPECT_EQ(cubes, (std::vector<std::string>{"01", "01"}));
    const std::vector<std::string> none;
    // An empty list is not the same as a null pointer: it yields no output cube at all, whereas
    // the null pointer in the test above still gave cubes.
    EXPECT_EQ(parse_literal_field(FieldSide::Output, "Z2", names, 2, bits, &cubes, &none), 0);
    EXPECT_TRUE(cubes.empty());
}

struct StateCase {
    char machine;
    char format;
    std::string text;
    int message;
    std::string name;
    std::string outputBits;
    std::string outputText;
};

class StateTextTable : public ::testing::TestWithParam<StateCase> {};

TEST_P(StateTextTable, SetsNameAndOutputOrRefuses) {
    const StateCase& c = GetParam();
    GraphParams p = params(2, 2, c.machine, c.format);
    CGrfState state;
    // The old name shows whether a refused text has changed the state.
    state.name = "old";
    GraphCheck check = apply_state_text(state, c.text, p);
    EXPECT_EQ(check.message, c.message) << c.text;
    if (c.message != 0) {
        EXPECT_EQ(state.name, "old");
        return;
    }
    EXPECT_EQ(state.name, c.name);
    EXPECT_EQ(state.outputBits, c.outputBits);
    EXPECT_EQ(state.outputText, c.outputText);
}

// A Mealy text is the name alone, while a Moore text needs a slash and an output. After the slash,
// nothing is refused in binary but means all outputs 0 in the alphanumeric format, so "S1/" gives
// 00. There the typed output is also kept as outputText; binary leaves that empty. "S1/1a" has the
// right length for two outputs and fails on its character, and "A-B/Z1" fails on its name although
// the output is good.
INSTANTIATE_TEST_SUITE_P(
    States, StateTextTable,
    ::testing::Values(StateCase{kMealy, kBinary, "S1", 0, "S1", "", ""},
                      StateCase{kMealy, kBinary, "S-1", 1011, "", "", ""},
                      StateCase{kMealy, kAlpha, "  ", 1015, "", "", ""},
                      StateCase{kMoore, kBinary, "S1/10", 0, "S1", "10", ""},
                      StateCase{kMoore, kBinary, "S1", 1009, "", "", ""},
                      StateCase{kMoore, kBinary, "S1/", 1023, "", "", ""},
                      StateCase{kMoore, kBinary, "S1/1", 1004, "", "", ""},
                      StateCase{kMoore, kBinary, "S1/1a", 1003, "", "", ""},
                      StateCase{kMoore, kAlpha, "S1/", 0, "S1", "00", ""},
                      StateCase{kMoore, kAlpha, "S2/Z2", 0, "S2", "01", "Z2"},
                      StateCase{kMoore, kAlpha, "S2/Z3", 1006, "", "", ""},
                      StateCase{kMoore, kAlpha, "A-B/Z1", 1011, "", "", ""}));

TEST(StateText, ShownTextFollowsFormatAndMachine) {
    CGrfState s;
    GraphParams moore = params(1, 1, kMoore, kAlpha);
    GraphParams mealy = params(1, 1, kMealy, kBinary);
    // A state without a name shows nothing, not even the slash of a Moore state.
    EXPECT_EQ(s.state_text(moore), "");
    s.name = "S0";
    EXPECT_EQ(s.state_text(moore), "S0/");
    EXPECT_EQ(s.state_text(mealy), "S0");
    s.outputBits = "1";
    s.outputText = "Z1";
    EXPECT_EQ(s.state_text(moore), "S0/Z1");
    // The binary format takes the output from outputBits and the alphanumeric one from outputText.
    // Even with Mealy parameters the slash appears once outputBits is filled.
    EXPECT_EQ(s.state_text(mealy), "S0/1");
}

}  // namespace
}  // namespace vrx
