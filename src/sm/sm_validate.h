#pragma once
// Check Syntax of an SM chart: the rules every chart must meet before it is assigned or
// converted, checked box by box in list order and then state box by state box.

#include <functional>
#include <optional>

namespace vrx {

class Prompter;
struct SmChart;
struct ElementRef;

// Marks the element a message is about while the message is up (the window draws it in blue),
// then is called with none.
using SmFaultMarker = std::function<void(std::optional<ElementRef>)>;

// Shows the first rule broken and answers false; answers true and shows nothing otherwise.
bool ValidateSmChart(const SmChart& chart, Prompter& prompter, const SmFaultMarker& mark = {});

}  // namespace vrx
