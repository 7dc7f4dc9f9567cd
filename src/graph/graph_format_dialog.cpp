/*
 * Copies graph parameters into dialog values and writes edited values back. From fills the dialog
 * and RangeError tests its counts, while ApplyGraphParameters stores them without testing them
 * again. NewStateGraphParams builds fresh parameters first and then takes the same apply step.
 */
#include "graph/graph_format_dialog.h"

#include "base/prompter.h"
#include "base/range_message.h"
#include "sequential/dialog_host.h"
#include "sequential/format_dialog.h"

namespace vrx {

namespace {

// The names dialog on the graph's input and output names; Cancel beeps and keeps them.
void edit_graph_names(GraphParams& params, StateDialogHost& host, Prompter& prompter) {
    if (!EditNames(params.names, params.inputCount, params.outputCount, host, prompter)) prompter.beep();
}

}  // namespace

// The braces fill the members in declaration order. The three codes are all char, so reordering
// them in the struct would mix them up without a compile error.
GraphFormatDialog GraphFormatDialog::From(const GraphParams& p) {
    return {p.inputCount, p.outputCount, p.namesMode, p.labelFormat, p.machineType, p.defaultStateNames != 0};
}

std::optional<std::string> GraphFormatDialog::RangeError() const {
    if (auto e = integer_range_error(inputCount, 1, kMaxGraphVariables)) return e;
    return integer_range_error(outputCount, 1, kMaxGraphVariables);
}

void ApplyGraphParameters(GraphParams& p, const GraphFormatDialog& v, bool newDocument, StateDialogHost& host,
                          Prompter& prompter) {
    // Compared before the new counts overwrite the old ones, or no change would be seen. A new
    // document already has lists built for its counts.
    if (!newDocument) {
        if (v.inputCount != p.inputCount) p.names.resize_names(names_list::Variables, v.inputCount);
        if (v.outputCount != p.outputCount) p.names.resize_names(names_list::Functions, v.outputCount);
    }
    // The counts must be within 1 to 24 by now: the cast would turn 257 into 1.
    p.inputCount = static_cast<std::uint8_t>(v.inputCount);
    p.outputCount = static_cast<std::uint8_t>(v.outputCount);
    p.namesMode = v.namesMode;
    p.labelFormat = v.labelFormat;
    p.machineType = v.machineType;
    p.defaultStateNames = v.defaultStateNames ? 1 : 0;
    if (v.namesMode == '1') {
        edit_graph_names(p, host, prompter);
    } else {
        p.names.set_default_names(kind_code(p.kind), names_list::Variables, v.inputCount);
        p.names.set_default_names(kind_code(p.kind), names_list::Functions, v.outputCount);
    }
}

GraphParams NewStateGraphParams(const GraphFormatDialog& values, StateDialogHost& host, Prompter& prompter) {
    GraphParams p = GraphParams::ForNewDocument(DocKind::StateGraph, values.inputCount, values.outputCount);
    ApplyGraphParameters(p, values, true, host, prompter);
    return p;
}

}  // namespace vrx
