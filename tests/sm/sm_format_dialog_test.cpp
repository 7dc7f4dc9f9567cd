// Dialog 109: its values for a new chart and from a chart, the range check, and Change
// Parameters recomputing the bits of the boxes for the new counts.

#include <gtest/gtest.h>

#include "sequential/table_fixture.h"
#include "sm/sm_format_dialog.h"
#include "sm_fixture.h"
#include "support/scripted_prompter.h"

namespace vrx {
namespace {

TEST(SmFormatDialog, NewChartDefaultsAndRange) {
    SmFormatDialog v;
    EXPECT_EQ(v.labelFormat, label_format::Binary);  // the first radio: "Binary (0,1)"
    EXPECT_TRUE(v.defaultStateNames);
    EXPECT_FALSE(v.RangeError());
    v.outputCount = 25;
    EXPECT_TRUE(v.RangeError());

    test::ScriptedHost host;
    test::ScriptedPrompter prompter;
    v.outputCount = 3;
    const GraphParams p = NewSmChartParams(v, host, prompter);
    EXPECT_EQ(p.kind, DocKind::SmChart);
    EXPECT_EQ(p.outputCount, 3);
    EXPECT_EQ(p.machineType, '0');
    EXPECT_EQ(SmFormatDialog::From(p), v);
}

TEST(SmFormatDialog, ChangeParametersRecomputesTheBits) {
    test::ChartBuilder c;
    c.state("S0", "Z2", "0");  // bits of one output, before Z2 exists
    c.output("Z2", "0");
    c.condition("X2", "");
    GraphParams p = GraphParams::ForNewDocument(DocKind::SmChart, 1, 1);
    SmFormatDialog v = SmFormatDialog::From(p);
    v.inputCount = 2;
    v.outputCount = 2;
    test::ScriptedHost host;
    test::ScriptedPrompter prompter;
    ApplySmChartParameters(p, c.chart, v, host, prompter);
    EXPECT_EQ(p.inputCount, 2);
    EXPECT_EQ(c.chart.stateBoxes[0].outputBits, "01");
    EXPECT_EQ(c.chart.boxes[0].bits, "01");
    EXPECT_EQ(c.chart.boxes[1].bits, "-1");
}

}  // namespace
}  // namespace vrx
