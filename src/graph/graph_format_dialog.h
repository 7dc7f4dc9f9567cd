#pragma once
// The INPUT STATE GRAPH FORMAT dialog (108) as values, and applying them to a state graph's
// parameters, for a new document and for Change Parameters.

#include <optional>
#include <string>

#include "graph/graph_params.h"

namespace vrx {

class Prompter;
class StateDialogHost;

struct GraphFormatDialog {
    int inputCount = 1;        // edit 1704, 1 to 24
    int outputCount = 1;       // edit 1706, 1 to 24
    char namesMode = '0';      // radios 1708 "Use Default Names", 1709 "Enter Names"
    char labelFormat = label_format::Binary;  // radios 1716 binary '1', 1717 alphanumeric '0'
    char machineType = '0';    // radios 1712 Mealy '0', 1713 Moore '1'
    bool defaultStateNames = true;  // check 1719

    static GraphFormatDialog ForNewDocument() { return {}; }
    static GraphFormatDialog From(const GraphParams& params);

    // The standard range message of the first count out of range (the dialog stays open), or none.
    std::optional<std::string> RangeError() const;
    friend bool operator==(const GraphFormatDialog&, const GraphFormatDialog&) = default;
};

// OK of dialog 108. Change Parameters (newDocument false) first resizes the name lists whose
// counts changed. "Enter Names" runs the names dialog (Cancel there beeps and keeps the names);
// "Use Default Names" resets the first names to their defaults. States and labels are not
// checked again here.
void ApplyGraphParameters(GraphParams& params, const GraphFormatDialog& values, bool newDocument,
                          StateDialogHost& host, Prompter& prompter);

// The parameters of a new state graph from the dialog: names for its counts, the dialog
// applied, the state-assignment fields at their new-graph values.
GraphParams NewStateGraphParams(const GraphFormatDialog& values, StateDialogHost& host, Prompter& prompter);

}  // namespace vrx
