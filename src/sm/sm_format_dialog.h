#pragma once
// The INPUT SM CHART FORMAT dialog (109) as values, and applying them to an SM chart's
// parameters: as for state graphs, without the machine type (an SM chart is stored as Mealy).

#include <optional>
#include <string>

#include "graph/graph_format_dialog.h"
#include "sm/sm_chart.h"

namespace vrx {

inline constexpr std::string_view kSmFormatDialogTitle = "INPUT SM CHART FORMAT";

struct SmFormatDialog {
    int inputCount = 1;        // edit 2504, 1 to 24
    int outputCount = 1;       // edit 2506, 1 to 24
    char namesMode = '0';      // radios 2508 "Use Default Names", 2509 "Enter Names"
    char labelFormat = label_format::Binary;  // radios 2516 binary '1', 2517 alphanumeric '0'
    bool defaultStateNames = true;            // check 2510

    static SmFormatDialog From(const GraphParams& params);
    // The standard range message of the first count out of range, or none.
    std::optional<std::string> RangeError() const;
    // The same values in the state graph dialog's form (Mealy).
    GraphFormatDialog graph_values() const;
    friend bool operator==(const SmFormatDialog&, const SmFormatDialog&) = default;
};

// OK of dialog 109 on Change Parameters: the parameters as for state graphs, then the bits of
// every box computed again for the new counts and names (texts that no longer parse are kept
// as they are; Check Syntax and the conversion find them).
void ApplySmChartParameters(GraphParams& params, SmChart& chart, const SmFormatDialog& values, StateDialogHost& host,
                            Prompter& prompter);

// The parameters of a new SM chart from the dialog.
GraphParams NewSmChartParams(const SmFormatDialog& values, StateDialogHost& host, Prompter& prompter);

}  // namespace vrx
