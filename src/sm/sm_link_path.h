#pragma once
// Following a link path through conditional output boxes: where an arc finally leads once the
// output boxes on its way are passed.

#include <cstdint>
#include <vector>

#include "sm/sm_chart.h"

namespace vrx {

struct PathEnd {
    enum class Kind : std::uint8_t {
        StateBox,      // index: the state box reached
        ConditionBox,  // index: the condition box reached
        Open,          // an arc on the way dangles or an output box has no exit
        Loop,          // the output boxes lead around in a loop
    };
    Kind kind = Kind::Open;
    std::uint32_t index = 0;
    friend bool operator==(const PathEnd&, const PathEnd&) = default;
};

// The ends of every output box's chain, worked out once for a chart in linear time, so that
// long chains and loops cost nothing extra to ask about.
class OutputBoxChains {
public:
    explicit OutputBoxChains(const SmChart& chart);

    // Where the arc leads past the output boxes on its way.
    PathEnd end_of(const CArc_SM& arc) const;
    // Where the output box's exit leads (the box must be an output box).
    PathEnd end_from_box(std::uint32_t box) const { return ends_[box]; }

private:
    PathEnd direct_end(const CArc_SM& arc) const;  // without passing output boxes

    const SmChart& chart_;
    std::vector<PathEnd> ends_;  // per box; meaningful for output boxes
};

}  // namespace vrx
