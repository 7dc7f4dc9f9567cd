// SM chart documents in the .vlx container: saved and opened equal, what loading rebuilds, and
// damaged files refused with a message.

#include <gtest/gtest.h>

#include "app/vlx_document.h"
#include "sm/sm_texts.h"
#include "sm_fixture.h"

namespace vrx {
namespace {

// The other tests index into this chart: stateBoxes[0] is S0 and [1] is S7, boxes[0] is X2' and
// [1] is Z2. It mixes labelled, unlabelled and dangling arcs so that saving meets each form.
VlxDocument sample_document() {
    VlxDocument doc = *new_vlx_document(DocKind::SmChart);
    auto& payload = std::get<SmChartPayload>(doc.payload);
    payload.window.params = GraphParams::ForNewDocument(DocKind::SmChart, 2, 2);
    payload.window.params.labelFormat = label_format::Alphanumeric;
    payload.window.comments.push_back(CComment{"reset: S0", {10, -300, 80, -320}});
    test::ChartBuilder c;
    // Bits given here must agree with the text for 2 inputs and 2 outputs, such as Z1 as "10" and
    // X2' as "-0". Opening derives them again from the text, so a mismatch would make the reopened
    // document unequal.
    const ElementRef s0 = c.state("S0", "Z1", "10");
    const ElementRef s7 = c.state("S7", "", "00");
    const ElementRef x2 = c.condition("X2'", "-0");
    const ElementRef z = c.output("Z2", "01");
    c.arc(s0, x2);
    c.arc(x2, z, true);
    c.arc(x2, s7, false);
    c.arc(z, s0);
    c.arc(s7, std::nullopt);
    // One past the highest state name, S7, which is also the value that opening works out.
    c.chart.nextStateNumber = 8;
    payload.chart = c.chart;
    payload.window.params.set_identity_codes(2);
    return doc;
}

VlxDocument reopened(const VlxDocument& doc) {
    const VlxWriteResult written = write_vlx(doc);
    EXPECT_TRUE(written.bytes) << written.error;
    VlxReadResult read = read_vlx(*written.bytes);
    EXPECT_TRUE(read.document) << read.error;
    // After a failed read an empty document is returned, so the caller's own checks still have
    // something to compare.
    return read.document ? *read.document : VlxDocument{};
}

TEST(SmChartPayload, SavedAndOpenedEqual) {
    const VlxDocument doc = sample_document();
    const VlxDocument again = reopened(doc);
    EXPECT_EQ(again.kind(), DocKind::SmChart);
    EXPECT_EQ(again, doc);
}

TEST(SmChartPayload, OpeningRebuildsBitsNextStateAndCodes) {
    VlxDocument doc = sample_document();
    auto& payload = std::get<SmChartPayload>(doc.payload);
    // From here on the derived values are spoiled before saving, while the texts and names they
    // come from stay intact.
    payload.chart.stateBoxes[0].outputBits.clear();
    payload.chart.boxes[0].bits = "??";
    payload.chart.boxes[1].bits = "10";  // the text says Z2: to-pla would read these alone
    payload.chart.nextStateNumber = 0;
    payload.window.params.stateCodes.clear();
    const VlxDocument opened = reopened(doc);
    const auto& again = std::get<SmChartPayload>(opened.payload);
    EXPECT_EQ(again.chart.stateBoxes[0].outputBits, "10");
    EXPECT_EQ(again.chart.boxes[0].bits, "-0");
    EXPECT_EQ(again.chart.boxes[1].bits, "01");
    EXPECT_EQ(again.chart.nextStateNumber, 8u);  // after S7
    EXPECT_EQ(again.window.params.stateCodes, (std::vector<std::uint16_t>{0, 1}));
}

TEST(SmChartPayload, DamagedFilesAreRefusedWithAMessage) {
    const std::string bytes = *write_vlx(sample_document()).bytes;
    // Tries every proper prefix, from the empty string to one byte short of the whole file.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        const VlxReadResult read = read_vlx(bytes.substr(0, size));
        EXPECT_FALSE(read.document) << size;
        EXPECT_FALSE(read.error.empty()) << size;
    }
}

}  // namespace
}  // namespace vrx
