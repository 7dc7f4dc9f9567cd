#include <gtest/gtest.h>

#include "kmap/kmap_geometry.h"

namespace vrx {
namespace {

MapPoint centre_of(const MapGeometry& g, int column, int row, double dx = 0.5, double dy = 0.5)
{
    return {g.left + (column + dx) * g.cell, g.top + (row + dy) * g.cell};
}

TEST(KMapGeometry, CellsAndTrianglesUnderThePoint)
{
    const KMapLayout plain(4);
    const MapGeometry g = MapGeometry::for_layout(plain, 100);
    EXPECT_NEAR(g.cell, 100.0 / 3, 1e-9);
    EXPECT_EQ(g.left, 73);
    EXPECT_EQ(g.top, 52);
    EXPECT_EQ(g.minterm_at(plain, centre_of(g, 3, 1)), 9);  // column "10", row "01"
    EXPECT_FALSE(g.minterm_at(plain, {g.left - 1, g.top + 1}));

    const KMapLayout diagonal(5, MapForm::Diagonal);
    const MapGeometry d = MapGeometry::for_layout(diagonal, 100);
    EXPECT_EQ(d.cell, 50);
    EXPECT_EQ(d.minterm_at(diagonal, centre_of(d, 1, 1, 0.2, 0.2)), 21);
    EXPECT_EQ(d.minterm_at(diagonal, centre_of(d, 1, 1, 0.8, 0.8)), 5);
    EXPECT_EQ(d.value_centre(diagonal, 21).x, centre_of(d, 1, 1, 0.25, 0.25).x);
}

TEST(KMapGeometry, ClicksAndDrags)
{
    const KMapLayout plain(4);
    const MapGeometry g = MapGeometry::for_layout(plain, 100);
    const MapPoint a = centre_of(g, 0, 0);
    // A small movement is a click on the cell under the release point.
    EXPECT_EQ(g.targets(plain, a, {a.x + 8, a.y + 30}), std::vector<int>{1});
    // More than 9 units both ways: every cell whose centre is inside.
    EXPECT_EQ(g.targets(plain, {a.x - 10, a.y - 10}, centre_of(g, 1, 1)), (std::vector<int>{0, 1, 4, 5}));
}

CKMapLoop loop_of(const char* term, const KMapLayout& layout, int level = 0)
{
    CKMapLoop loop = loop_of_term(*parse_term(term, layout.variables()), layout);
    loop.level = static_cast<std::uint8_t>(level);
    return loop;
}

TEST(KMapGeometry, WrappedLoopsFallIntoOpenPieces)
{
    const KMapLayout plain(4);
    // B'D': the four corners, four pieces each open towards two edges.
    const std::vector<OutlinePiece> corners = loop_outline(loop_of("-0-0", plain), plain);
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_TRUE(corners[0].open_left && corners[0].open_top && !corners[0].open_right && !corners[0].open_bottom);
    EXPECT_TRUE(corners[3].open_right && corners[3].open_bottom);
    EXPECT_EQ(corners[0].left, 0);
    EXPECT_NEAR(corners[0].right, 1 - loop_inset(0), 1e-9);

    // A closed loop at level 1 is inset further.
    const std::vector<OutlinePiece> inner = loop_outline(loop_of("01--", plain, 1), plain);
    ASSERT_EQ(inner.size(), 1u);
    EXPECT_FALSE(inner[0].open_left || inner[0].open_right || inner[0].open_top || inner[0].open_bottom);
    EXPECT_NEAR(inner[0].left, 1 + loop_inset(1), 1e-9);

    // A whole row is one closed piece, not a wrapped one.
    EXPECT_EQ(loop_outline(loop_of("--00", plain), plain).size(), 1u);

    // Mirror Imaged: C = 1, D' free... columns "001" and "101" are mirror images: two closed pieces.
    const KMapLayout mirror(5, MapForm::MirrorImaged);
    const std::vector<OutlinePiece> mirrored = loop_outline(loop_of("-01--", mirror), mirror);
    ASSERT_EQ(mirrored.size(), 2u);
    EXPECT_FALSE(mirrored[0].open_right || mirrored[1].open_left);

    // Diagonal: a loop inside one half is a triangle per square; across both halves a square.
    const KMapLayout diagonal(5, MapForm::Diagonal);
    const std::vector<OutlinePiece> halves = loop_outline(loop_of("1-0-0", diagonal), diagonal);
    ASSERT_EQ(halves.size(), 4u);
    EXPECT_TRUE(halves[0].is_triangle());
    EXPECT_EQ(halves[0].triangle.size(), 3u);
    const std::vector<OutlinePiece> squares = loop_outline(loop_of("-0101", diagonal), diagonal);
    ASSERT_EQ(squares.size(), 1u);
    EXPECT_FALSE(squares[0].is_triangle());
}

}  // namespace
}  // namespace vrx
