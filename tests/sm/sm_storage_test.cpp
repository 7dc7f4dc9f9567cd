// The SM chart's stored part: a round trip keeps every order, exit and label; dangling ends are
// stored as 0x7FFFFFFF without a kind byte; damaged bytes fail the reader without a crash.

#include <gtest/gtest.h>

#include "sm/sm_storage.h"
#include "sm_fixture.h"

namespace vrx {
namespace {

// Two state boxes, a condition box with both exits labelled, an output box, a dangling arc.
SmChart sample_chart() {
    test::ChartBuilder c;
    const ElementRef s0 = c.state("S0", "Z1", "1");
    const ElementRef s1 = c.state("S1", "", "0");
    const ElementRef x1 = c.condition("X1'", "0-");
    const ElementRef z = c.output("Z2", "01");
    c.arc(s0, x1);
    c.arc(x1, z, false);
    c.arc(x1, s0, true);
    c.arc(z, s1);
    c.arc(s1, std::nullopt);
    c.chart.stateBoxes[1].reserved = "kept";
    return c.chart;
}

SmChart round_trip(const SmChart& chart, std::string* bytes = nullptr) {
    ArchiveWriter out;
    write_sm_chart(out, chart);
    if (bytes) *bytes = out.bytes();
    ArchiveReader in(out.bytes());
    SmChart read = read_sm_chart(in);
    EXPECT_TRUE(in.ok()) << in.error();
    EXPECT_EQ(in.remaining(), 0u);
    return read;
}

// Derived fields are not stored: the caller computes them again from the texts.
SmChart stored_fields(SmChart chart) {
    for (CGrfState_SM& s : chart.stateBoxes) s.outputBits.clear();
    for (CCondOut& b : chart.boxes) b.cubes.clear();
    return chart;
}

TEST(SmStorage, RoundTripKeepsOrderExitsAndLabels) {
    const SmChart chart = stored_fields(sample_chart());
    const SmChart read = round_trip(chart);
    EXPECT_EQ(read, chart);
    ASSERT_TRUE(read.boxes[0].exit1 && read.boxes[0].exit0);
    EXPECT_FALSE(read.boxes[0].exit1->label->value);  // the first-drawn exit stays exit1
    EXPECT_TRUE(read.boxes[0].exit0->label->value);
}

TEST(SmStorage, DanglingEndIsStoredWithoutKindByte) {
    test::ChartBuilder c;
    c.arc(c.state("S0", "", "0"), std::nullopt);
    std::string bytes;
    round_trip(stored_fields(c.chart), &bytes);
    // ... exit kind 3, source 0 with kind 0, destination 0x7FFFFFFF, no label.
    EXPECT_NE(bytes.find(std::string("\x03\x00\x00\x00\x00\x00\xff\xff\xff\x7f\x00\x00", 12)), std::string::npos);
}

TEST(SmStorage, ArcEndsBeyondTheListsDangleAfterReading) {
    SmChart chart = stored_fields(sample_chart());
    chart.boxes[1].exit1->destination = ElementRef{ElementKind::StateBox, 7};
    const SmChart read = round_trip(chart);
    EXPECT_FALSE(read.boxes[1].exit1->destination);
}

TEST(SmStorage, EveryTruncationFailsCleanly) {
    ArchiveWriter out;
    write_sm_chart(out, sample_chart());
    const std::string bytes = out.bytes();
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        ArchiveReader in(std::string_view(bytes).substr(0, size));
        read_sm_chart(in);
        EXPECT_FALSE(in.ok()) << size;
    }
}

TEST(SmStorage, ImpossibleValuesAreRefused) {
    struct Damage {
        std::size_t offset;
        char value;
        const char* reason;
    };
    ArchiveWriter out;
    test::ChartBuilder c;
    c.arc(c.state("S", "", "0"), ElementRef{ElementKind::Box, 0});
    c.output("Z1", "1");
    write_sm_chart(out, stored_fields(c.chart));
    const std::string bytes = out.bytes();
    // count 1, "S" (2 bytes), box (16), "" "", exit count at 22, arc: points count at 24,
    // 2 points (16), exit kind at 42, source 43..46 and kind 47, destination 48..51 and kind 52.
    for (const Damage& d : {Damage{22, 2, "exit count 2"}, Damage{52, 5, "arc end of kind 5"}}) {
        std::string damaged = bytes;
        damaged[d.offset] = d.value;
        ArchiveReader in(damaged);
        read_sm_chart(in);
        EXPECT_FALSE(in.ok()) << d.reason;
    }
}

TEST(SmStorage, MoreThan256StateBoxesAreRefused) {
    SmChart chart;
    chart.stateBoxes.resize(257);
    ArchiveWriter out;
    write_sm_chart(out, chart);
    ArchiveReader in(out.bytes());
    read_sm_chart(in);
    EXPECT_FALSE(in.ok());
}

// Boxes are bounded as state boxes are: a file cannot make the reader (and dump) allocate
// without limit.
TEST(SmStorage, MoreThan4096BoxesAreRefused) {
    for (std::size_t count : {kMaxBoxes, kMaxBoxes + 1}) {
        SmChart chart;
        chart.boxes.resize(count);
        ArchiveWriter out;
        write_sm_chart(out, chart);
        ArchiveReader in(out.bytes());
        const SmChart read = read_sm_chart(in);
        EXPECT_EQ(in.ok(), count == kMaxBoxes);
        if (!in.ok()) {
            EXPECT_EQ(in.error(), "The SM chart holds 4097 boxes; at most 4096 are possible.");
        }
        EXPECT_EQ(read.boxes.size(), in.ok() ? count : 0u);
    }
}

}  // namespace
}  // namespace vrx
