/*
 * Checks how plotting, selecting and filling change the cells of a map, and how a partly filled
 * map is completed. The tests build a CKMap from a string in minterm order, apply tools to it, and
 * compare the cells with a string in the same notation. A scripted prompter records messages and
 * beeps, so a refusal shows both in the return value and in what the user was told.
 */
#include <gtest/gtest.h>

#include "kmap/kmap_messages.h"
#include "kmap_test_support.h"
#include "support/scripted_prompter.h"

namespace vrx {
namespace {

using test::map_of;
using test::ScriptedPrompter;

// Writes an empty cell as '.', the notation map_of reads, so results compare directly with input
// strings. It reads the value and not the shown flag, so implied values that the user does not see
// appear too.
std::string values_of(const CKMap_Map& map)
{
    std::string text;
    for (const KMapCell& cell : map.cells())
        text += cell.value == CellValue::Empty ? '.' : cell_char(cell.value);
    return text;
}

TEST(KMapTools, PlottingTheSameValueTwiceEmptiesTheCell)
{
    ScriptedPrompter prompter;
    CKMap kmap = map_of("........");
    EXPECT_TRUE(kmap.act_on_cells({3}, prompter));
    EXPECT_EQ(values_of(kmap.map()), "...1....");
    EXPECT_TRUE(kmap.act_on_cells({3}, prompter));
    EXPECT_EQ(values_of(kmap.map()), "........");
    // Cell 3 gets an X here and a 0 below: a different value overwrites the old one, and just the
    // same value empties the cell.
    kmap.choose_tool(KMapTool::PlotXs, prompter);
    EXPECT_TRUE(kmap.act_on_cells({1, 3}, prompter));
    kmap.choose_tool(KMapTool::PlotZeros, prompter);
    EXPECT_TRUE(kmap.act_on_cells({3}, prompter));
    EXPECT_EQ(values_of(kmap.map()), ".X.0....");
    EXPECT_TRUE(prompter.prompts.empty());
}

TEST(KMapTools, SelectedAndLoopedCellsCannotBeModified)
{
    ScriptedPrompter prompter;
    CKMap kmap = map_of("11000000");
    test::loop_cells(kmap, {0, 1}, prompter);
    ASSERT_EQ(kmap.map().loops().size(), 1u);
    // loop_cells left the Loop tool chosen, so this click selects cell 2 instead of plotting.
    kmap.act_on_cells({2}, prompter);  // selected now
    kmap.choose_tool(KMapTool::PlotOnes, prompter);
    // Cell 4 is free, but cell 2 is selected, so the whole drag must fail; a partial one would
    // turn cell 4 into a 1.
    EXPECT_FALSE(kmap.act_on_cells({2, 4}, prompter));
    EXPECT_FALSE(kmap.act_on_cells({1}, prompter));
    EXPECT_EQ(prompter.texts(), (std::vector<std::string>{std::string(kmap_text::kModifySelected),
                                                          std::string(kmap_text::kModifyLooped)}));
    EXPECT_EQ(values_of(kmap.map()), "11000000");  // a refused drag changes no cell
}

TEST(KMapTools, SelectingAnEmptyCellIsRefused)
{
    ScriptedPrompter prompter;
    CKMap kmap = map_of("1.......");
    kmap.choose_tool(KMapTool::Loop, prompter);
    // Cell 1 is empty, so cell 0 must not stay selected either.
    EXPECT_FALSE(kmap.act_on_cells({0, 1}, prompter));
    EXPECT_EQ(prompter.only_text(), kmap_text::kSelectEmpty);
    EXPECT_TRUE(kmap.map().selection().empty());
    EXPECT_TRUE(kmap.act_on_cells({0}, prompter));
    EXPECT_EQ(kmap.map().selection(), std::vector<int>{0});
}

TEST(KMapTools, FillsAndTextTool)
{
    ScriptedPrompter prompter;
    CKMap kmap = map_of("1.X.....");
    // Choosing a fill tool acts at once, without a click, and leaves plotted cells alone: the 1
    // and the X survive.
    kmap.choose_tool(KMapTool::FillZeros, prompter);
    EXPECT_EQ(values_of(kmap.map()), "10X00000");
    kmap = map_of("0.......");
    kmap.choose_tool(KMapTool::FillOnes, prompter);
    EXPECT_EQ(values_of(kmap.map()), "01111111");
    EXPECT_FALSE(kmap.pane_editable());
    kmap.choose_tool(KMapTool::Text, prompter);
    EXPECT_TRUE(kmap.pane_editable());
    EXPECT_FALSE(kmap.act_on_cells({0}, prompter));  // mouse input only while the pane is read-only
    EXPECT_EQ(prompter.beeps, 1);
    kmap.choose_tool(KMapTool::PlotOnes, prompter);
    EXPECT_FALSE(kmap.pane_editable());
}

TEST(KMapCompletion, EmptyCellsTakeTheImpliedValue)
{
    struct Case {
        std::string map;
        std::string completed;
        std::string_view message;
    };
    // With 1's alone the rest become 0, and with 0's alone they become 1. With both, the rest
    // become X, unless an X is already plotted: then the gaps are ambiguous and the map stays as
    // it was. Without a 1 or a 0 nothing can be implied.
    const Case cases[] = {
        {"1.X.....", "10X00000", {}},
        {"0..X....", "011X1111", {}},
        {"10......", "10XXXXXX", {}},
        {"10X.....", "10X.....", kmap_text::kNotFinished},
        {"XX......", "XX......", kmap_text::kNoOneOrZero},
        {"........", "........", kmap_text::kNoOneOrZero},
        {"10X00000", "10X00000", {}},
    };
    for (const Case& c : cases) {
        ScriptedPrompter prompter;
        CKMap kmap = map_of(c.map);
        EXPECT_EQ(kmap.map().complete(prompter), c.message.empty()) << c.map;
        EXPECT_EQ(values_of(kmap.map()), c.completed) << c.map;
        EXPECT_EQ(prompter.only_text(), c.message) << c.map;
    }
    // Implied 1's and 0's are not shown, implied X's are.
    ScriptedPrompter prompter;
    CKMap ones = map_of("0.......");
    ones.map().complete(prompter);
    EXPECT_FALSE(ones.map().cell(1).shown);
    CKMap xs = map_of("10......");
    xs.map().complete(prompter);
    EXPECT_TRUE(xs.map().cell(2).shown);
}

TEST(KMapCompletion, ImpliedValuesAreReplacedWhenTheMapChanges)
{
    ScriptedPrompter prompter;
    CKMap kmap = map_of("1.......");
    ASSERT_TRUE(kmap.map().complete(prompter));
    // The user sees an empty cell where a 0 was implied and plots a 1 there.
    EXPECT_TRUE(kmap.act_on_cells({5}, prompter));
    // The first completion put hidden 0's in cells 1 to 7. Plotting replaced the one in cell 5,
    // and completing again must keep that 1 while cell 6 is still 0.
    EXPECT_TRUE(kmap.map().complete(prompter));
    EXPECT_EQ(kmap.map().cell(5).value, CellValue::One);
    EXPECT_EQ(kmap.map().cell(6).value, CellValue::Zero);
}

}  // namespace
}  // namespace vrx
