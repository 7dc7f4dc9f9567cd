#pragma once
// The SM chart's own part of a .vlx document, after the graph window's part: the state boxes
// with their exit arcs, then the boxes with theirs, each arc with its points, its exit kind,
// the list positions of its ends (0x7FFFFFFF for none) and its label.

#include "sm/sm_chart.h"
#include "storage/archive.h"

namespace vrx {

inline constexpr std::uint32_t kNoElement = 0x7FFFFFFF;

void write_sm_chart(ArchiveWriter& out, const SmChart& chart);

// Reads the stored fields. An arc end naming no element gives a dangling arc; a damaged
// record fails the reader. Fields computed from the texts (bits, cubes) and nextStateNumber
// are left for the caller, who knows the names.
SmChart read_sm_chart(ArchiveReader& in);

}  // namespace vrx
