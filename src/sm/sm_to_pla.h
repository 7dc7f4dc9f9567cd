#pragma once
// Convert to PLA Table on an SM chart: validation, the state output names, the state codes,
// the link-path walk, and the PLA table window's counts and names.

#include <optional>

#include "sequential/convert_to_pla.h"

namespace vrx {

class Prompter;
struct GraphParams;
struct SmChart;

// None after the message that stopped the conversion; the chart is unchanged either way. The
// parameters take the codes of a default assignment and the state-variable names it needs.
std::optional<PlaConversion> ConvertSmChartToPla(const SmChart& chart, GraphParams& params, Prompter& prompter);

}  // namespace vrx
