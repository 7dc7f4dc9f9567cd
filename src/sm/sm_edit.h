#pragma once
// The changes the SM chart editor makes to a chart, apart from the windows: deleting elements
// and arcs, moving elements, and the labels of condition box exits.

#include <optional>
#include <string_view>

#include "sm/sm_chart.h"

namespace vrx {

// Removes the state box with its exit arc; arcs that ended at it dangle, and arcs naming later
// state boxes follow them down the list.
void delete_state_box(SmChart& chart, std::uint32_t index);
// Removes the box with its exits; arcs that ended at it dangle.
void delete_box(SmChart& chart, std::uint32_t index);
// Frees the slot; the arc goes with its label.
void delete_arc(SmChart& chart, const ArcSlot& slot);

// Moves a state box or box by (dx, dy), the first point of every arc leaving it and the last
// point of every arc arriving at it with it.
void move_element(SmChart& chart, const ElementRef& element, std::int32_t dx, std::int32_t dy);

// Attaches a new label in the rectangle to the arc: the complement of the label on the other
// exit of the same condition box, else false. The message when the arc already has one.
std::optional<std::string_view> attach_label(SmChart& chart, const ArcSlot& slot, const Rect& rect);

// Inverts the arc's label and the label on the other exit of the same condition box.
void invert_label(SmChart& chart, const ArcSlot& slot);

// A label dragged to a new rectangle: it moves to the target arc (when the drag ended over one
// other arc) or stays on its own arc at the new place (target = its own arc). The message when
// the target already has a label; nothing changes then.
std::optional<std::string_view> move_label(SmChart& chart, const ArcSlot& from, const ArcSlot& target, const Rect& rect);

}  // namespace vrx
