// What the boxes of an SM chart accept: state box texts through the editor's Enter, condition
// boxes of one variable, output boxes of function names, each refusal with its message.

#include <gtest/gtest.h>

#include "sm/sm_texts.h"

namespace vrx {
namespace {

GraphParams params(int inputs, int outputs) { return GraphParams::ForNewDocument(DocKind::SmChart, inputs, outputs); }

// A message of 0 means that the text is accepted; name and bits are looked at only then.
struct StateCase {
    const char* text;
    int message;
    const char* name;
    const char* bits;
};

// With three functions the output bits have three places: "S1/" gives "000" and "Z1 Z3" gives
// "101". Blanks before the state name are dropped.
TEST(SmTexts, StateBoxEditorEnter) {
    const GraphParams p = params(2, 3);
    for (const StateCase& c : {
             StateCase{"S1/", 0, "S1", "000"},
             StateCase{"  S2/Z1 Z3", 0, "S2", "101"},
             StateCase{"S3/Z2/Z1", graph_msg::UndefinedFunction, "", ""},  // the output text is "Z2/Z1"
             StateCase{"S1", graph_msg::MissingSlash, "", ""},
             StateCase{"/Z1", graph_msg::NoStateName, "", ""},
             StateCase{"   ", graph_msg::EnterText, "", ""},
             StateCase{"S-1/", graph_msg::DashInStateName, "", ""},
             StateCase{"S1/Z1 + Z2", graph_msg::PlusInOutput, "", ""},
             StateCase{"S1/Z1 Z1", graph_msg::DuplicateFunction, "", ""},
         }) {
        CGrfState_SM state;
        // A name that no case uses, so the check after a refusal can tell an untouched state box
        // from a cleared one.
        state.name = "old";
        const GraphCheck check = apply_state_box_text(state, c.text, p);
        EXPECT_EQ(check.message, c.message) << c.text;
        if (c.message == 0) {
            EXPECT_EQ(state.name, c.name) << c.text;
            EXPECT_EQ(state.outputBits, c.bits) << c.text;
        } else {
            EXPECT_EQ(state.name, "old") << c.text;  // a refused text changes nothing
        }
    }
}

// A named state box without outputs still shows its slash, so its text can go back through the
// editor, which refuses "S1" without one. A box that was never filled shows nothing.
TEST(SmTexts, StateBoxTextShowsTheSlashAlsoWithoutOutputs) {
    CGrfState_SM state;
    state.set_text("S1/");
    EXPECT_EQ(state.text(), "S1/");
    state.set_text("S4/Z1");
    EXPECT_EQ(state.text(), "S4/Z1");
    EXPECT_EQ(CGrfState_SM{}.text(), "");
}

struct BoxCase {
    BoxKind kind;
    const char* text;
    int message;
    const char* bits;
};

// The width of the bits depends on the kind of box: one place per input for a condition box, one
// per function for an output box. Both counts are 3 here. A complemented X2 gives "-0-".
TEST(SmTexts, BoxEditorEnter) {
    const GraphParams p = params(3, 3);
    for (const BoxCase& c : {
             BoxCase{BoxKind::Condition, "X2'", 0, "-0-"},
             BoxCase{BoxKind::Condition, " X3 ", 0, "--1"},
             BoxCase{BoxKind::Condition, "X1 X2", graph_msg::OneConditionVariable, ""},
             BoxCase{BoxKind::Condition, "X1+X2", graph_msg::OneConditionVariable, ""},
             BoxCase{BoxKind::Condition, "X9", graph_msg::UndefinedVariable, ""},
             BoxCase{BoxKind::Condition, "", graph_msg::EnterText, ""},
             BoxCase{BoxKind::Output, "Z1 Z3", 0, "101"},
             BoxCase{BoxKind::Output, "Z1 + Z2", graph_msg::PlusInOutput, ""},
             BoxCase{BoxKind::Output, "Z4", graph_msg::UndefinedFunction, ""},
         }) {
        // A new box for each case, so after a refusal both bits and text must still be empty.
        CCondOut box;
        box.kind = c.kind;
        const GraphCheck check = apply_box_text(box, c.text, p);
        EXPECT_EQ(check.message, c.message) << c.text;
        EXPECT_EQ(box.bits, c.bits) << c.text;
        // An accepted text is kept as typed: " X3 " keeps its blanks although its bits are "--1".
        EXPECT_EQ(box.text, c.message == 0 ? c.text : "") << c.text;
    }
    EXPECT_EQ(graph_message_text(graph_msg::OneConditionVariable), "A condition box can contain only one variable.");
    EXPECT_EQ(graph_message_text(graph_msg::PlusInOutput), "Output contains a '+'.\rReplace it with a space.");
}

// The chart is checked against 3 inputs and 2 functions, so "Z9" no longer names a function. A
// state box with such a text gets all zeros, "00", whereas an output box keeps the bits it had.
TEST(SmTexts, RebuiltBitsFollowNewCountsAndIgnoreTextsThatNoLongerParse) {
    SmChart chart;
    chart.stateBoxes.resize(2);
    chart.stateBoxes[0].outputText = "Z2";
    chart.stateBoxes[1].outputText = "Z9";
    chart.boxes.resize(3);
    chart.boxes[0].text = "X2";
    chart.boxes[1].kind = BoxKind::Output;
    chart.boxes[1].text = "Z1";
    // A marker that no rebuild could produce, so the checks show whether the bits were replaced or
    // left alone.
    chart.boxes[1].bits = "stored";
    chart.boxes[2].kind = BoxKind::Output;
    chart.boxes[2].text = "Z9";
    chart.boxes[2].bits = "stored";
    rebuild_element_bits(chart, params(3, 2), false);
    EXPECT_EQ(chart.stateBoxes[0].outputBits, "01");
    EXPECT_EQ(chart.stateBoxes[1].outputBits, "00");
    EXPECT_EQ(chart.boxes[0].bits, "-1-");
    // Loading takes an output box's bits from its text, and keeps them where the text no
    // longer parses.
    EXPECT_EQ(chart.boxes[1].bits, "10");
    EXPECT_EQ(chart.boxes[2].bits, "stored");
    // The marker is put back so that the "10" below has to come from the second call and cannot be
    // left over from the first.
    chart.boxes[1].bits = "stored";
    rebuild_element_bits(chart, params(3, 2), true);
    EXPECT_EQ(chart.boxes[1].bits, "10");
}

}  // namespace
}  // namespace vrx
