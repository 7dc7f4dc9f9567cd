// The graph window's part of a drawn document: which fields each kind stores, the round trip,
// refusal of damaged bytes, and the format dialog 108.
#include <gtest/gtest.h>

#include "graph/graph_format_dialog.h"
#include "graph/graph_params.h"
#include "sequential/table_fixture.h"
#include "support/scripted_prompter.h"

namespace vrx {
namespace {

// The returned bytes are the ones read takes back, so a round trip in these tests goes through the
// stored form and not through a copied object.
std::string write(const GraphWindowData& data) {
    ArchiveWriter out;
    write_graph_window(out, data);
    return out.take();
}

// Without an error pointer a failed read fails the calling test; with one, the reader's message
// goes to the caller, who expects a refusal. The kind must be passed in because the bytes do not
// hold it.
GraphWindowData read(std::string_view bytes, DocKind kind, std::string* error = nullptr) {
    ArchiveReader in(bytes);
    GraphWindowData data;
    read_graph_window(in, kind, data);
    if (error) *error = in.error();
    EXPECT_TRUE(error != nullptr || in.ok()) << in.error();
    // Leftover bytes matter only after a successful read, since a refused one may stop halfway.
    EXPECT_TRUE(!in.ok() || in.remaining() == 0) << "every byte is read";
    return data;
}

TEST(GraphParamsFile, NewStateGraphStoresParametersAndAnEmptyCommentCount) {
    GraphWindowData data;
    // Two inputs and three outputs are stored outputs first, hence 03 02. The length 16 is given
    // because the bytes contain zeros, at which a plain C string would end. The literals are split
    // because a hex escape would swallow the digit after it.
    data.params = GraphParams::ForNewDocument(DocKind::StateGraph, 2, 3);
    // outputs, inputs, names, format, machine, default names (4), state variables (2),
    // assignment, state-variable names, code format, comment count (2): no lists.
    const std::string expected{"\x03\x02" "0" "1" "0" "\x01\x00\x00\x00" "\x00\x00" "1" "0" "1" "\x00\x00", 16};
    EXPECT_EQ(write(data), expected);
    EXPECT_EQ(read(expected, DocKind::StateGraph), data);
}

TEST(GraphParamsFile, EveryOptionalFieldRoundTrips) {
    GraphWindowData data;
    GraphParams& p = data.params;
    p = GraphParams::ForNewDocument(DocKind::StateGraph, 2, 1);
    p.namesMode = '1';
    p.names.set_names(names_list::Variables, {"A", "B"});
    p.names.set_names(names_list::Functions, {"Out"});
    p.stateVarNamesMode = '1';
    p.names.set_names(names_list::StateVariables, {"Q1", "Q2"});
    // The codes are stored because the assignment is '0'. They are not 0, 1, 2, so a reader that
    // numbered the states by itself would fail the comparison.
    p.defaultAssignment = '0';
    p.stateCodes = {3, 0, 2};
    p.stateVarCount = 2;
    p.machineType = '1';
    p.labelFormat = '0';
    p.assignmentOption = '2';
    p.defaultStateNames = 0;
    // The two comments cover a line break inside the text, an empty text and negative coordinates.
    data.comments = {{"first\r\nline", {10, -10, 200, -40}}, {"", {-5, 5, 0, 0}}};
    EXPECT_EQ(read(write(data), DocKind::StateGraph), data);
}

TEST(GraphParamsFile, KarnaughMapStoresOnlyInputsNamesAndComments) {
    GraphWindowData data;
    // Three outputs are asked for, but a map has one. That count is not among the four bytes,
    // which are the inputs, the names mode and a two-byte comment count, so the reader must
    // restore it from the kind.
    data.params = GraphParams::ForNewDocument(DocKind::KMap, 4, 3);
    EXPECT_EQ(data.params.outputCount, 1);
    EXPECT_EQ(data.params.names.names(names_list::Variables).front(), "A");
    const std::string bytes = write(data);
    EXPECT_EQ(bytes, std::string("\x04" "0" "\x00\x00", 4));
    EXPECT_EQ(read(bytes, DocKind::KMap), data);
}

TEST(GraphParamsFile, DamagedBytesAreRefusedWithAMessage) {
    GraphWindowData data;
    data.params = GraphParams::ForNewDocument(DocKind::SmChart, 2, 2);
    data.params.namesMode = '1';
    data.params.defaultAssignment = '0';
    data.params.stateCodes = {0, 1};
    const std::string good = write(data);
    struct Case { std::string bytes; std::string expected; };
    std::string zeroInputs = good;
    // Byte 0 is the output count and byte 1 the input count; byte 4, changed below, is the machine
    // type.
    zeroInputs[1] = 0;
    std::string badMachine = good;
    badMachine[4] = '7';
    std::string hugeCodes = good;
    // The code count sits after the two name lists (count 2, two names "X1" "X2"; count 2, "Z1" "Z2").
    const std::size_t codes = 14 + 2 + 6 + 2 + 6;
    // Offset 30 is the 14 bytes of fixed fields plus two lists of 8 bytes each. Low byte first, ff
    // 7f makes the count 32767, far more codes than the bytes can hold.
    hugeCodes[codes] = '\xff';
    hugeCodes[codes + 1] = '\x7f';
    for (const Case& c : {Case{zeroInputs, "parameters are not possible"},
                          Case{badMachine, "parameters are not possible"},
                          Case{good.substr(0, 8), "default state names"},
                          Case{hugeCodes, "number of state codes"},
                          Case{good.substr(0, good.size() - 1), "comments"}}) {
        // Cutting to 8 bytes leaves three of the four bytes of the default names field, which
        // starts at 5. Dropping the last byte halves the comment count, which ends this file
        // because it has no comments.
        std::string error;
        read(c.bytes, DocKind::SmChart, &error);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST(GraphParamsFile, NameListsMustMatchTheCounts) {
    ArchiveWriter out;
    // These are the 14 fixed fields in stored order: one output, two inputs, and names mode '1',
    // which makes the two name lists follow.
    for (int b : std::initializer_list<int>{1, 2, '1', '1', '0', 1, 0, 0, 0, 0, 0, '1', '0', '1'}) out.u8(static_cast<std::uint8_t>(b));
    out.text_list({"A"});  // one input name for two inputs
    out.text_list({"Z"});
    out.count(0);
    std::string error;
    read(out.bytes(), DocKind::StateGraph, &error);
    EXPECT_NE(error.find("1 input names for 2 variables"), std::string::npos) << error;
}

TEST(GraphParams, MasksAndIdentityCodes) {
    GraphParams p = GraphParams::ForNewDocument(DocKind::StateGraph, 24, 3);
    EXPECT_EQ(p.inputMask(), 0xFFFFFFu);
    EXPECT_EQ(p.outputMask(), 0x7u);
    // Shifting a 32-bit one by 32 is undefined in C++, so the full width cannot come from a plain
    // shift and subtraction.
    EXPECT_EQ(low_bits(32), 0xFFFFFFFFu);
    EXPECT_EQ(default_state_var_count(0), 0);
    EXPECT_EQ(default_state_var_count(1), 1);
    EXPECT_EQ(default_state_var_count(2), 1);
    // Two variables give four codes, so five states need three; 256 states fit eight exactly.
    EXPECT_EQ(default_state_var_count(5), 3);
    EXPECT_EQ(default_state_var_count(256), 8);
    p.set_identity_codes(3);
    EXPECT_EQ(p.stateCodes, (std::vector<std::uint16_t>{0, 1, 2}));
}

TEST(GraphFormatDialog, CountsOutsideOneTo24AreRefused) {
    GraphFormatDialog d;
    EXPECT_FALSE(d.RangeError());
    d.outputCount = 25;
    EXPECT_EQ(d.RangeError(), "Please enter an integer between 1 and 24.");
    // The output count goes back into range so that the input count of 0 is the sole fault.
    d.outputCount = 1;
    d.inputCount = 0;
    EXPECT_TRUE(d.RangeError());
}

TEST(GraphFormatDialog, NewDocumentTakesTheDialogAndNewGraphDefaults) {
    GraphFormatDialog d{3, 2, '0', '0', '1', false};
    test::ScriptedHost host;
    test::ScriptedPrompter prompter;
    GraphParams p = NewStateGraphParams(d, host, prompter);
    EXPECT_EQ(GraphFormatDialog::From(p), d);
    EXPECT_EQ(p.names.names(names_list::Variables), (NameList{"X1", "X2", "X3"}));
    EXPECT_EQ(p.defaultAssignment, '1');
    EXPECT_EQ(p.assignmentOption, '1');
    // A new graph has no states yet, so it needs no state variables.
    EXPECT_EQ(p.stateVarCount, 0);
    EXPECT_TRUE(host.seenNames.empty());
}

TEST(GraphFormatDialog, ChangeParametersResizesNamesAndEnterNamesRunsTheNamesDialog) {
    test::ScriptedHost host;
    test::ScriptedPrompter prompter;
    GraphParams p = NewStateGraphParams({}, host, prompter);
    // One answer is queued. The first call below uses it, and the second run of the names dialog
    // finds none, which counts as Cancel.
    host.names.push_back({{"A", "B"}, {"F"}});
    ApplyGraphParameters(p, {2, 1, '1', '1', '0', true}, false, host, prompter);
    ASSERT_EQ(host.seenNames.size(), 1u);
    EXPECT_EQ(host.seenNames[0].variables, (NameList{"X1", "X2"})) << "the list was resized first";
    EXPECT_EQ(p.names.names(names_list::Variables), (NameList{"A", "B"}));
    EXPECT_EQ(p.names.names(names_list::Functions), (NameList{"F"}));

    // Cancel in the names dialog beeps and keeps the names.
    ApplyGraphParameters(p, {3, 1, '1', '1', '0', true}, false, host, prompter);
    EXPECT_EQ(prompter.beeps, 1);
    // Growing from two inputs to three keeps A and B and gives the added input its default name.
    EXPECT_EQ(p.names.names(names_list::Variables), (NameList{"A", "B", "X3"}));

    // Compared with the call before, just the third field changes, from '1' to '0'; that alone
    // brings back the default names, although the last field is still true.
    ApplyGraphParameters(p, {3, 1, '0', '1', '0', true}, false, host, prompter);
    EXPECT_EQ(p.names.names(names_list::Variables), (NameList{"X1", "X2", "X3"}));
    EXPECT_EQ(p.names.names(names_list::Functions), (NameList{"Z1"}));
}

}  // namespace
}  // namespace vrx
