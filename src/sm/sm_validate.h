#pragma once
// Check Syntax of an SM chart: the rules every chart must meet before it is assigned or
// converted, checked box by box in list order and then state box by state box.

namespace vrx {

class Prompter;
struct SmChart;

// Shows the first rule broken and answers false; answers true and shows nothing otherwise.
bool ValidateSmChart(const SmChart& chart, Prompter& prompter);

}  // namespace vrx
