/*
 * Checks how KMapLayout maps minterm numbers to places in the map and back. A place is a column, a
 * row and a triangle, and the labels of column and row together spell the bits of the minterm.
 * Fixed cases pin the labels for each form. A sweep over the cells then shows that place and
 * minterm_at undo each other and that no two cells share a place.
 */
#include <gtest/gtest.h>

#include <bit>
#include <set>

#include "kmap/kmap_layout.h"

namespace vrx {
namespace {

// The triangle tells cells apart in the Diagonal form, where two minterms share a square; the
// cases of the other forms expect kLowerRight.
struct PlaceCase {
    int variables;
    MapForm form;
    int m;
    std::string column_label;
    std::string row_label;
    int triangle;
};

TEST(KMapLayout, MintermsStandWhereTheirGrayCodesAre)
{
    // The low two bits give the row and the bits above them the column: 13 is 1101, column "11",
    // row "01". In the Diagonal form the highest of the five bits picks the triangle instead: 5
    // (00101) and 21 (10101) share a square, and 21 takes the upper left half.
    const PlaceCase cases[] = {
        {3, MapForm::Plain, 6, "1", "10", kLowerRight},          // ABC = 110
        {4, MapForm::Plain, 13, "11", "01", kLowerRight},        // 1101
        {4, MapForm::Plain, 8, "10", "00", kLowerRight},
        {5, MapForm::MirrorImaged, 20, "101", "00", kLowerRight},  // 10100
        {5, MapForm::MirrorImaged, 18, "100", "10", kLowerRight},
        {5, MapForm::Diagonal, 5, "01", "01", kLowerRight},
        {5, MapForm::Diagonal, 21, "01", "01", kUpperLeft},
        {5, MapForm::Diagonal, 30, "11", "10", kUpperLeft},
    };
    for (const PlaceCase& c : cases) {
        const KMapLayout layout(c.variables, c.form);
        const CellPlace place = layout.place(c.m);
        EXPECT_EQ(layout.column_label(place.column), c.column_label) << c.m;
        EXPECT_EQ(KMapLayout::row_label(place.row), c.row_label) << c.m;
        EXPECT_EQ(place.triangle, c.triangle) << c.m;
    }
    EXPECT_EQ(KMapLayout(5, MapForm::MirrorImaged).place(20).column, 6);  // the seventh column
}

TEST(KMapLayout, ColumnLabelsAndCounts)
{
    const KMapLayout mirror(5, MapForm::MirrorImaged);
    std::vector<std::string> labels;
    for (int c = 0; c < mirror.columns(); ++c)
        labels.push_back(mirror.column_label(c));
    // The last two digits run 00, 01, 11, 10 and then backwards, so columns at equal distance from
    // the centre line differ in the first digit alone.
    EXPECT_EQ(labels, (std::vector<std::string>{"000", "001", "011", "010", "110", "111", "101", "100"}));
    EXPECT_EQ(KMapLayout(3).columns(), 2);
    EXPECT_EQ(KMapLayout(3).column_label(1), "1");
    EXPECT_EQ(KMapLayout(4).columns(), 4);
    EXPECT_EQ(KMapLayout(5, MapForm::Diagonal).columns(), 4);
    // With fewer than five variables there is nothing to split, and a request for Diagonal yields
    // a plain map.
    EXPECT_EQ(KMapLayout(4, MapForm::Diagonal).form(), MapForm::Plain);
    EXPECT_EQ(KMapLayout(5, MapForm::Diagonal).form_byte(), 1);
    EXPECT_EQ(KMapLayout(5, MapForm::MirrorImaged).form_byte(), 0);
}

TEST(KMapLayout, EveryCellHasItsOwnPlaceAndBack)
{
    const KMapLayout layouts[] = {KMapLayout(3), KMapLayout(4), KMapLayout(5, MapForm::MirrorImaged),
                                  KMapLayout(5, MapForm::Diagonal)};
    for (const KMapLayout& layout : layouts) {
        std::set<int> grid;
        for (int m = 0; m < layout.cell_count(); ++m) {
            const CellPlace place = layout.place(m);
            // The insertion fails if two minterms get the same index, so the index has to tell the
            // two triangles of a square apart.
            EXPECT_TRUE(grid.insert(grid_index(place)).second);
            EXPECT_EQ(layout.minterm_at(place), m);
        }
        // Columns count from 0, so this place is just past the last one and must hold no minterm.
        EXPECT_FALSE(layout.minterm_at({layout.columns(), 0, 0}));
        // Neighbouring cells (with wrap-around) differ in exactly one variable.
        if (layout.form() != MapForm::MirrorImaged) {
            for (int m = 0; m < layout.cell_count(); ++m) {
                // The copied place keeps its triangle, so cells are compared within the same half.
                // In the plain four-variable map, 8 stands in the last column "10"; its right
                // neighbour wraps to "00" and is 0, which differs in one bit.
                CellPlace right = layout.place(m);
                right.column = (right.column + 1) % layout.columns();
                CellPlace below = layout.place(m);
                below.row = (below.row + 1) % kMapRows;
                // With a single column, the right neighbour would be the cell itself and differ in
                // nothing.
                if (layout.columns() > 1) {
                    EXPECT_EQ(std::popcount(static_cast<unsigned>(m ^ *layout.minterm_at(right))), 1);
                }
                EXPECT_EQ(std::popcount(static_cast<unsigned>(m ^ *layout.minterm_at(below))), 1);
            }
        }
    }
}

}  // namespace
}  // namespace vrx
