/*
 * Converts between view coordinates and map cells, and cuts loops into outline pieces. for_layout
 * fixes the cell size and origin that the other MapGeometry methods scale by, so they must be
 * given the layout the geometry was built for. loop_outline works in cell units alone: it notes
 * which columns and rows a loop uses, groups them into runs and makes a rectangle for each pair of
 * runs, or a triangle per square for a loop inside one half.
 */
#include "kmap/kmap_geometry.h"

#include <algorithm>
#include <cmath>

namespace vrx {

MapGeometry MapGeometry::for_layout(const KMapLayout& layout, double units_per_inch)
{
    MapGeometry geometry;
    geometry.units_per_inch = units_per_inch;
    geometry.cell = units_per_inch * (layout.diagonal() ? 0.5 : 1.0 / 3.0);
    geometry.left = units_per_inch * 0.73;
    geometry.top = units_per_inch * 0.52;
    return geometry;
}

std::optional<int> MapGeometry::minterm_at(const KMapLayout& layout, MapPoint point) const
{
    const double x = (point.x - left) / cell;
    const double y = (point.y - top) / cell;
    // The negative test has to precede the cast, which truncates towards zero: x = -0.4 would
    // otherwise land in column 0. The upper bounds are exclusive, so a point on the grid's right
    // or bottom edge hits no cell.
    if (x < 0 || y < 0 || x >= layout.columns() || y >= kMapRows)
        return std::nullopt;
    // kLowerRight also stands for the whole square in the undivided forms. In the Diagonal form a
    // point 0.2 right and 0.3 down in its square sums to 0.5 and becomes upper left; a sum of
    // exactly 1 stays lower right.
    CellPlace place{static_cast<int>(x), static_cast<int>(y), kLowerRight};
    // The diagonal runs from the square's lower-left to its upper-right corner.
    if (layout.diagonal() && (x - place.column) + (y - place.row) < 1.0)
        place.triangle = kUpperLeft;
    return layout.minterm_at(place);
}

MapPoint MapGeometry::value_centre(const KMapLayout& layout, int m) const
{
    const CellPlace place = layout.place(m);
    double dx = 0.5, dy = 0.5;
    if (layout.diagonal())
        dx = dy = place.triangle == kUpperLeft ? 0.25 : 0.75;
    return {left + (place.column + dx) * cell, top + (place.row + dy) * cell};
}

std::vector<int> MapGeometry::targets(const KMapLayout& layout, MapPoint from, MapPoint to) const
{
    const double threshold = 0.09 * units_per_inch;
    std::vector<int> minterms;
    // Both directions must pass the threshold: at 100 units per inch it is 9, so a drag of 30 by 5
    // units is still a click.
    if (std::abs(to.x - from.x) > threshold && std::abs(to.y - from.y) > threshold) {
        // Sorting the corners lets the user drag in any direction.
        const double x0 = std::min(from.x, to.x), x1 = std::max(from.x, to.x);
        const double y0 = std::min(from.y, to.y), y1 = std::max(from.y, to.y);
        for (int m = 0; m < layout.cell_count(); ++m) {
            const MapPoint centre = value_centre(layout, m);
            if (centre.x >= x0 && centre.x <= x1 && centre.y >= y0 && centre.y <= y1)
                minterms.push_back(m);
        }
    } else if (auto m = minterm_at(layout, to)) {
        minterms.push_back(*m);
    }
    return minterms;
}

// Level 4, the highest that assign_levels gives, yields 0.31. At 0.5 the opposite sides of a
// one-cell piece would meet.
double loop_inset(int level) { return 0.07 + 0.06 * level; }

namespace {

// Both ends are inclusive: a lone index 3 is {3, 3}.
struct Run {
    int first;
    int last;
};

// Maximal runs of consecutive indices among the used ones.
std::vector<Run> runs_of(const std::vector<bool>& used)
{
    std::vector<Run> runs;
    for (int i = 0; i < static_cast<int>(used.size()); ++i) {
        if (!used[static_cast<std::size_t>(i)])
            continue;
        // Used indices 0, 1 and 3 give the runs {0, 1} and {3, 3}.
        if (!runs.empty() && runs.back().last == i - 1)
            runs.back().last = i;
        else
            runs.push_back({i, i});
    }
    return runs;
}

// The loop wraps around when it uses both ends of the axis without filling it.
bool wraps(const std::vector<Run>& runs, int count)
{
    // A filled axis is a single run, so the size test rules it out. Columns 0 and 3 of four wrap;
    // columns 1 and 6 of eight are two runs as well, but touch neither edge and stay closed.
    return runs.size() > 1 && runs.front().first == 0 && runs.back().last == count - 1;
}

std::vector<MapPoint> inset_triangle(int column, int row, int triangle, int level)
{
    const double c = column, r = row;
    std::vector<MapPoint> corners;
    if (triangle == kUpperLeft)
        corners = {{c, r}, {c + 1, r}, {c, r + 1}};
    else
        corners = {{c + 1, r}, {c + 1, r + 1}, {c, r + 1}};
    // Shrink towards the incentre of the right isosceles triangle with legs 1.
    const double inradius = (2.0 - std::sqrt(2.0)) / 2.0;
    const MapPoint centre = triangle == kUpperLeft ? MapPoint{c + inradius, r + inradius}
                                                   : MapPoint{c + 1 - inradius, r + 1 - inradius};
    // Levels 0 to 4 give insets of 0.04 to 0.20, below the inradius of about 0.293. An inset
    // reaching the inradius would collapse the triangle, and a larger one would turn it over.
    const double inset = 0.04 + 0.04 * level;
    const double scale = (inradius - inset) / inradius;
    for (MapPoint& p : corners)
        p = {centre.x + (p.x - centre.x) * scale, centre.y + (p.y - centre.y) * scale};
    return corners;
}

}  // namespace

std::vector<OutlinePiece> loop_outline(const CKMapLoop& loop, const KMapLayout& layout)
{
    const int columns = layout.columns();
    std::vector<bool> used_columns(static_cast<std::size_t>(columns)), used_rows(kMapRows);
    bool upper = false, lower = false;
    for (int m = 0; m < layout.cell_count(); ++m) {
        const CellPlace place = layout.place(m);
        if (!loop.contains(place))
            continue;
        used_columns[static_cast<std::size_t>(place.column)] = true;
        used_rows[static_cast<std::size_t>(place.row)] = true;
        (place.triangle == kUpperLeft ? upper : lower) = true;
    }

    std::vector<OutlinePiece> pieces;
    // A cube with cells in both halves covers whole squares, so it is drawn as rectangles below.
    // The diagonal() test is needed because the other forms place every cell at kLowerRight, which
    // would look like a loop in one half.
    if (layout.diagonal() && upper != lower) {
        const int triangle = upper ? kUpperLeft : kLowerRight;
        for (int column = 0; column < columns; ++column)
            for (int row = 0; row < kMapRows; ++row)
                if (loop.contains({column, row, triangle})) {
                    OutlinePiece piece;
                    piece.triangle = inset_triangle(column, row, triangle, loop.level);
                    piece.left = column;
                    piece.top = row;
                    piece.right = column + 1;
                    piece.bottom = row + 1;
                    pieces.push_back(piece);
                }
        return pieces;
    }

    // Pairing the runs is exact only because a cube's cells are all the crossings of its columns
    // and rows; for another set of cells the pieces would cover cells outside it.
    const std::vector<Run> column_runs = runs_of(used_columns);
    const std::vector<Run> row_runs = runs_of(used_rows);
    const bool wrap_columns = wraps(column_runs, columns);
    const bool wrap_rows = wraps(row_runs, kMapRows);
    const double inset = loop_inset(loop.level);
    for (const Run& cr : column_runs) {
        for (const Run& rr : row_runs) {
            OutlinePiece piece;
            // Only the sides on the map's edge open. With columns 0, 3, 4 and 7 of eight, the
            // outer two runs are open outwards while the run {3, 4} stays closed on both sides.
            piece.open_left = wrap_columns && cr.first == 0;
            piece.open_right = wrap_columns && cr.last == columns - 1;
            piece.open_top = wrap_rows && rr.first == 0;
            piece.open_bottom = wrap_rows && rr.last == kMapRows - 1;
            piece.left = piece.open_left ? cr.first : cr.first + inset;
            piece.right = piece.open_right ? cr.last + 1 : cr.last + 1 - inset;
            piece.top = piece.open_top ? rr.first : rr.first + inset;
            piece.bottom = piece.open_bottom ? rr.last + 1 : rr.last + 1 - inset;
            pieces.push_back(piece);
        }
    }
    return pieces;
}

}  // namespace vrx
