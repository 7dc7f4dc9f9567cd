// The state graph document: stored and loaded element by element, a file in the documented
// layout written by another program, and damaged files refused with a message.
#include <gtest/gtest.h>

#include "app/vlx_document.h"
#include "graph/label_check.h"
#include "graph/state_graph_payload.h"
#include "sequential/table_fixture.h"

namespace vrx {
namespace {

// A Mealy graph S0, S1, S2 in the alphanumeric format with two inputs: S0 -> S1 labelled,
// S1 -> S0 labelled, S1 -> S1 self-loop, S2 with a dangling arc; one comment.
VlxDocument sample_document() {
    // The helper builds a document equal to what loading its own bytes gives, so the values that
    // the reader works out, such as cubes and the next state number, must be filled in here too.
    VlxDocument doc = *new_vlx_document(DocKind::StateGraph);
    auto& payload = std::get<StateGraphPayload>(doc.payload);
    GraphParams& p = payload.window.params;
    p = GraphParams::ForNewDocument(DocKind::StateGraph, 2, 1);
    // The format has to be set before the arcs are made, because the label check below reads it
    // through p.
    p.labelFormat = label_format::Alphanumeric;
    p.defaultAssignment = '0';
    // The codes skip 1, so they differ from the default numbering, and assignment '0' makes the
    // file carry them.
    p.stateCodes = {0, 2, 3};
    payload.window.comments = {{"a comment", {10, -300, 120, -320}}};
    StateGraph& g = payload.graph;
    for (int i = 0; i < 3; ++i) {
        auto& s = g.add_state(std::make_unique<CGrfState>());
        s.name = "S" + std::to_string(i);
        s.box = {100 * i, -10, 100 * i + 40, -30};
    }
    auto arc = [&](int from, int to, std::vector<Point> points, std::string labels) {
        auto a = std::make_unique<CArc>();
        a->points = std::move(points);
        // A negative index stands for an arc that leads nowhere; its destination is null.
        a->to = to < 0 ? nullptr : g.states[static_cast<std::size_t>(to)].get();
        if (!labels.empty()) {
            // The label box starts at the arc's first point, so the points must already be in
            // place.
            a->labels = CLabelList{{a->points[0].x, 0, a->points[0].x + 30, -8}, {}};
            set_label_list_text(*a->labels, labels);
            // Loading rebuilds the cubes from the label texts, so they are computed here as well
            // to match the loaded document.
            check_label_list(p, *a->labels);
            a->labelled = true;
        }
        a->update_head();
        g.states[static_cast<std::size_t>(from)]->add_arc(std::move(a));
    };
    arc(0, 1, {{40, -20}, {100, -20}}, "X1 + X2/Z1");
    arc(1, 0, {{100, -25}, {70, -40}, {40, -25}}, "X1'/0,X2 X1/Z1");
    arc(1, 1, {{140, -15}, {160, -15}, {139, -25}}, "");
    arc(2, -1, {{240, -20}, {300, -20}}, "");
    // S0 to S2 are taken, so 3 is one above the highest default name, the value that loading works
    // out again.
    g.nextStateNumber = 3;
    return doc;
}

std::string bytes_of(const VlxDocument& doc) {
    VlxWriteResult w = write_vlx(doc);
    EXPECT_TRUE(w.bytes) << w.error;
    // A failed write is reported as a test failure and gives an empty string, so the caller goes
    // on without touching a missing result.
    return w.bytes.value_or("");
}

TEST(StateGraphFile, StoredAndLoadedElementByElement) {
    const VlxDocument doc = sample_document();
    VlxReadResult r = read_vlx(bytes_of(doc));
    ASSERT_TRUE(r.document) << r.error;
    EXPECT_EQ(*r.document, doc);
    const auto& g = std::get<StateGraphPayload>(r.document->payload).graph;
    EXPECT_EQ(g.reset_state()->name, "S0");
    EXPECT_TRUE(g.states[2]->arcs[0]->dangles());
    // Arc 1 of S1 is the self-loop, which was given no label text.
    EXPECT_FALSE(g.states[1]->arcs[1]->labelled);
    // The alphanumeric labels' cubes are rebuilt from their texts.
    EXPECT_EQ(g.states[0]->arcs[0]->labels->labels[0].inputCubes, (std::vector<std::string>{"1-", "01"}));
    // Writing the loaded document again must give the same bytes, which also covers stored details
    // that the comparison of objects might pass over.
    EXPECT_EQ(bytes_of(*r.document), bytes_of(doc));
}

TEST(StateGraphFile, DanglingArcIsStoredWithTheHighestIndex) {
    // This holds because S2 is the last state and has one arc. Four bytes give the destination,
    // 0x7FFFFFFF with the low byte first, and two zero bytes say that no labels follow.
    const std::string bytes = bytes_of(sample_document());
    // The dangling arc is the last record before the end: its to field, then the label flag.
    const std::string tail = bytes.substr(bytes.size() - 6);
    EXPECT_EQ(tail, std::string("\xff\xff\xff\x7f\x00\x00", 6));
}

TEST(StateGraphFile, LoadingRenumbersDefaultNamesAndDefaultCodes) {
    VlxDocument doc = sample_document();
    auto& payload = std::get<StateGraphPayload>(doc.payload);
    // The highest default name is now S7, so the next number after loading is 8, although there
    // are just three states.
    payload.graph.states[2]->name = "S7";
    // With assignment '1' the codes 0, 2, 3 are not kept; the loader numbers the states 0, 1, 2.
    payload.window.params.defaultAssignment = '1';
    VlxReadResult r = read_vlx(bytes_of(doc));
    ASSERT_TRUE(r.document) << r.error;
    const auto& loaded = std::get<StateGraphPayload>(r.document->payload);
    EXPECT_EQ(loaded.graph.nextStateNumber, 8u);
    EXPECT_EQ(loaded.window.params.stateCodes, (std::vector<std::uint16_t>{0, 1, 2}));
    // Digits are read up to the first other character, so S12b gives 12. No digits gives 0, and so
    // does a number too large for 32 bits.
    EXPECT_EQ(default_name_number("Sx"), 0u);
    EXPECT_EQ(default_name_number("S12b"), 12u);
    EXPECT_EQ(default_name_number("S99999999999"), 0u);
}

TEST(StateGraphFile, FileInTheDocumentedLayoutOpens) {
    const std::string bytes = test::read_file(std::string(VRX_TEST_DATA) + "/graph/moore_binary.vlx");
    VlxReadResult r = read_vlx(bytes);
    ASSERT_TRUE(r.document) << r.error;
    const auto& payload = std::get<StateGraphPayload>(r.document->payload);
    EXPECT_TRUE(payload.window.params.moore());
    ASSERT_EQ(payload.graph.states.size(), 2u);
    EXPECT_EQ(payload.graph.states[1]->state_text(payload.window.params), "S1/1");
    const CArc& arc = *payload.graph.states[0]->arcs[0];
    // The pointer comparison shows that the stored index was turned into a link to the state of
    // this same graph, not to a copy.
    EXPECT_EQ(arc.to, payload.graph.states[1].get());
    EXPECT_EQ(arc.labels->display_text(), "1");
    EXPECT_EQ(bytes_of(*r.document), bytes) << "written again byte for byte";
}

TEST(StateGraphFile, AlphanumericFileWithNamesCodesAndCommentOpens) {
    const std::string bytes = test::read_file(std::string(VRX_TEST_DATA) + "/graph/mealy_alpha.vlx");
    VlxReadResult r = read_vlx(bytes);
    ASSERT_TRUE(r.document) << r.error;
    EXPECT_EQ(r.document->ownerText, "Teacher");
    const auto& payload = std::get<StateGraphPayload>(r.document->payload);
    const GraphParams& p = payload.window.params;
    EXPECT_EQ(p.names.names(names_list::Variables), (NameList{"A", "B"}));
    EXPECT_EQ(p.names.names(names_list::StateVariables), (NameList{"Q"}));
    // Codes 1, 0 are the reverse of the default numbering, so they must come from the file.
    EXPECT_EQ(p.stateCodes, (std::vector<std::uint16_t>{1, 0}));
    ASSERT_EQ(payload.window.comments.size(), 1u);
    EXPECT_EQ(payload.window.comments[0].text, "Detects A B'\r\nthen resets");
    EXPECT_EQ(payload.graph.nextStateNumber, 0u) << "default state names are off";
    const CGrfState& reset = *payload.graph.reset_state();
    EXPECT_EQ(reset.name, "R");
    EXPECT_TRUE(reset.arcs[1]->dangles());
    const CLabel& label = reset.arcs[0]->labels->labels[0];
    // Cube 10 means A is 1 and B is 0.
    EXPECT_EQ(label.inputCubes, (std::vector<std::string>{"10"}));
    EXPECT_EQ(label.outputCubes, (std::vector<std::string>{"1"}));
    EXPECT_TRUE(payload.graph.states[1]->arcs[1]->self_loop());
    // A cube of dashes covers all four input combinations.
    EXPECT_EQ(payload.graph.states[1]->arcs[0]->labels->labels[0].inputCubes, (std::vector<std::string>{"--"}));
    EXPECT_EQ(bytes_of(*r.document), bytes) << "written again byte for byte";
}

TEST(StateGraphFile, SixStateCounterHasACountingArcAndASelfLoopPerState) {
    VlxReadResult r = read_vlx(test::read_file(std::string(VRX_TEST_DATA) + "/graph/mealy_counter6.vlx"));
    ASSERT_TRUE(r.document) << r.error;
    // The payload is not const because the check at the end writes into the labels, while g gives
    // a read-only view for the rest.
    auto& payload = std::get<StateGraphPayload>(r.document->payload);
    const StateGraph& g = payload.graph;
    ASSERT_EQ(g.states.size(), 6u);
    EXPECT_EQ(g.nextStateNumber, 6u) << "after S5 the next default state is S6";
    for (std::size_t i = 0; i < 6; ++i) {
        const CGrfState& s = *g.states[i];
        ASSERT_EQ(s.arcs.size(), 2u) << s.name;
        // The remainder closes the ring: arc 0 of S5 leads back to S0.
        EXPECT_EQ(s.arcs[0]->to, g.states[(i + 1) % 6].get()) << s.name;
        EXPECT_TRUE(s.arcs[1]->self_loop()) << s.name;
        // The box is widened by the border band, so an arc that starts on or just outside the edge
        // still counts as leaving its state.
        EXPECT_TRUE(s.box.grown(kBorderBand).contains(s.arcs[0]->points.front())) << "leaves its own box";
    }
    EXPECT_TRUE(check_states_and_labels(payload.window.params, payload.graph).ok());
}

TEST(StateGraphFile, EveryTruncationIsRefusedWithAMessage) {
    const std::string bytes = bytes_of(sample_document());
    // The lengths run from the empty input to one byte short; the full length is left out because
    // it is a valid file.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        VlxReadResult r = read_vlx(std::string_view(bytes).substr(0, n));
        EXPECT_FALSE(r.document) << n;
        EXPECT_FALSE(r.error.empty()) << n;
    }
}

TEST(StateGraphFile, ImpossibleCountsAreRefused) {
    std::string huge = bytes_of(sample_document());
    // kind, version, owner text, parameters, state codes, comment: then the number of states.
    const std::size_t states = 2 + 2 + 13 + 14 + (2 + 2 * 3) + (2 + 10 + 16);
    // The two-byte count gives way to six bytes, 0xFFFF followed by 0x7FFFFFFF, so the reader
    // meets a count of over two billion states and must refuse it.
    huge.replace(states, 2, std::string("\xff\xff\xff\xff\xff\x7f", 6));
    VlxReadResult r = read_vlx(huge);
    ASSERT_FALSE(r.document);
    EXPECT_NE(r.error.find("number of states"), std::string::npos) << r.error;

    VlxDocument doc = sample_document();
    // States are added until there are 257, one above the limit. The writer accepts them; it is
    // the reader that refuses.
    StateGraph& g = std::get<StateGraphPayload>(doc.payload).graph;
    while (g.states.size() <= 256) g.add_state(std::make_unique<CGrfState>());
    r = read_vlx(bytes_of(doc));
    ASSERT_FALSE(r.document);
    EXPECT_NE(r.error.find("at most 256"), std::string::npos) << r.error;
}

TEST(StateGraphFile, ArcWithOnePointIsRefused) {
    VlxDocument doc = sample_document();
    // The writer stores an arc with a single point without complaint, so the refusal has to come
    // from the reader.
    std::get<StateGraphPayload>(doc.payload).graph.states[2]->arcs[0]->points.resize(1);
    VlxReadResult r = read_vlx(bytes_of(doc));
    ASSERT_FALSE(r.document);
    EXPECT_NE(r.error.find("fewer than two points"), std::string::npos) << r.error;
}

}  // namespace
}  // namespace vrx
