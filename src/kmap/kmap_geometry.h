#pragma once
// The map's geometry without a window: where the grid lies, which cell a point hits, which
// cells a dragged rectangle takes, and the outline pieces of each loop. The view converts
// these to pixels and only paints them.
//
// Coordinates: x to the right, y downwards, in the view's units (units_per_inch per inch).
// Outline pieces are in cell units: column c spans [c, c + 1], row r spans [r, r + 1].

#include <optional>
#include <vector>

#include "kmap/kmap_layout.h"
#include "kmap/kmap_loop.h"

namespace vrx {

struct MapPoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const MapPoint&, const MapPoint&) = default;
};

struct MapGeometry {
    double cell = 0;  // side of a cell (Diagonal form: of a square)
    double left = 0;  // the grid's top-left corner
    double top = 0;
    double units_per_inch = 100;

    // Cells a third of an inch (Diagonal: half an inch), the grid 0.73 inch right and 0.52
    // inch down from the view's origin to leave room for the labels.
    static MapGeometry for_layout(const KMapLayout& layout, double units_per_inch);

    double width(const KMapLayout& layout) const { return cell * layout.columns(); }
    double height() const { return cell * kMapRows; }

    // The cell (Diagonal: the triangle) that contains the point.
    std::optional<int> minterm_at(const KMapLayout& layout, MapPoint point) const;
    // Where the cell's value is drawn: the centre of the cell, or in the Diagonal form of the
    // triangle's quarter of the square.
    MapPoint value_centre(const KMapLayout& layout, int m) const;
    // The cells a tool acts on for a press at `from` released at `to`: a drag of more than
    // 0.09 inch both ways takes every cell whose centre lies in the rectangle, anything less
    // is a click on the cell under `to`.
    std::vector<int> targets(const KMapLayout& layout, MapPoint from, MapPoint to) const;
};

// One piece of a loop's outline in cell units. A rectangle piece may be open on sides where
// the loop wraps around the map's edge; a triangle piece (Diagonal form, a loop inside one
// half) is a closed polygon.
struct OutlinePiece {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool open_left = false, open_right = false, open_top = false, open_bottom = false;
    std::vector<MapPoint> triangle;  // empty for a rectangle piece

    bool is_triangle() const { return !triangle.empty(); }
};

// The inset of a loop at its level, in cell units (rectangles; triangles use a smaller one).
double loop_inset(int level);

// The pieces of the loop's outline: one per run of adjacent columns times run of adjacent
// rows (a loop wrapping around an edge, or a mirrored loop, falls into several pieces); in the
// Diagonal form a loop inside one half gives a triangle per square.
std::vector<OutlinePiece> loop_outline(const CKMapLoop& loop, const KMapLayout& layout);

}  // namespace vrx
