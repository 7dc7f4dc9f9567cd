#pragma once
// Convert to PLA Table on an SM chart: validation, the state output names, the state codes,
// the link-path walk, and the PLA table window's counts and names.

#include <optional>
#include <vector>

#include "sequential/convert_to_pla.h"
#include "sm/sm_pla_lines.h"

namespace vrx {

class Prompter;
struct GraphParams;
struct SmChart;

// None after the message that stopped the conversion; the chart is unchanged either way. The
// parameters take the codes of a default assignment and the state-variable names it needs.
std::optional<PlaConversion> ConvertSmChartToPla(const SmChart& chart, GraphParams& params, Prompter& prompter);

// The conversion's link paths, with the same checks and messages and the same changes to the
// parameters, for those that take the machine without its PLA text (stepping).
std::optional<std::vector<SmPath>> SmChartConversionPaths(const SmChart& chart, GraphParams& params, Prompter& prompter);

}  // namespace vrx
