#pragma once
// Stepping an SM chart: the link paths of Convert to PLA Table taken as a machine whose
// transitions carry the outputs of their path, so `vrx-cli run` steps a chart as it steps state
// tables and state graphs.

#include <optional>

#include "sequential/machine_step.h"

namespace vrx {

class Prompter;
struct GraphParams;
struct SmChart;

// The chart's machine, or none after the message that made the conversion refuse it.
std::optional<StepMachine> SmChartStepMachine(const SmChart& chart, GraphParams params, Prompter& prompter);

}  // namespace vrx
