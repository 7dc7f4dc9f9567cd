/*
 * Converts between graph parameters and the SM chart dialog's values, and applies those values by
 * handing them to the state graph dialog's code in its own form, so range checks and parameter
 * changes are shared.
 */
#include "sm/sm_format_dialog.h"

#include "sm/sm_texts.h"

namespace vrx {

SmFormatDialog SmFormatDialog::From(const GraphParams& p) {
    SmFormatDialog v;
    v.inputCount = p.inputCount;
    v.outputCount = p.outputCount;
    v.namesMode = p.namesMode;
    v.labelFormat = p.labelFormat;
    v.defaultStateNames = p.defaultStateNames != 0;
    return v;
}

std::optional<std::string> SmFormatDialog::RangeError() const { return graph_values().RangeError(); }

GraphFormatDialog SmFormatDialog::graph_values() const {
    GraphFormatDialog v;
    v.inputCount = inputCount;
    v.outputCount = outputCount;
    v.namesMode = namesMode;
    v.labelFormat = labelFormat;
    // The SM dialog has no machine type field, so the value is fixed here.
    v.machineType = '0';
    v.defaultStateNames = defaultStateNames;
    return v;
}

void ApplySmChartParameters(GraphParams& params, SmChart& chart, const SmFormatDialog& values, StateDialogHost& host,
                            Prompter& prompter) {
    // Parameters come first, since the rebuild reads the new counts and names from params.
    ApplyGraphParameters(params, values.graph_values(), false, host, prompter);
    rebuild_element_bits(chart, params, /*outputBoxesToo=*/true);
}

GraphParams NewSmChartParams(const SmFormatDialog& values, StateDialogHost& host, Prompter& prompter) {
    GraphParams p = GraphParams::ForNewDocument(DocKind::SmChart, values.inputCount, values.outputCount);
    ApplyGraphParameters(p, values.graph_values(), true, host, prompter);
    return p;
}

}  // namespace vrx
