#include "sm/sm_to_pla.h"

#include "base/messages.h"
#include "base/prompter.h"
#include "graph/graph_messages.h"
#include "graph/graph_params.h"
#include "input/names.h"
#include "sm/sm_chart.h"
#include "sm/sm_messages.h"
#include "sm/sm_validate.h"

namespace vrx {

namespace {

// A state box's output text must name functions only.
bool state_outputs_named(const SmChart& chart, const CNames& names, Prompter& prompter) {
    for (const CGrfState_SM& state : chart.stateBoxes) {
        if (state.outputText.empty() || names.find_name(state.outputText, names_list::Functions) != kNameNotFound)
            continue;
        prompter.show(format_message(graph_message_text(graph_msg::NotANameOfKind), {state.outputText, sm_msg::kNameKindFunction}));
        return false;
    }
    return true;
}

// Stored codes are used when there is one per state box, each distinct and within the state
// variables. A chart that gained or lost state boxes since its assignment, or a file with codes
// that cannot be, would otherwise give lines for codes that are not there or clash.
bool codes_fit(const GraphParams& params, std::size_t n) {
    if (params.stateCodes.size() != n || params.stateVarCount > 16) return false;
    std::vector<bool> seen(std::size_t{1} << params.stateVarCount, false);
    for (std::uint16_t code : params.stateCodes) {
        if (code >= seen.size() || seen[code]) return false;
        seen[code] = true;
    }
    return true;
}

// Straight binary codes unless the chart keeps an assignment of its own that fits.
void assign_codes_for_conversion(GraphParams& params, std::size_t n) {
    if (params.defaultAssignment == '1' || params.stateCodes.empty() || !codes_fit(params, n)) {
        params.set_identity_codes(static_cast<int>(n));
        params.stateVarCount = static_cast<std::uint16_t>(default_state_var_count(static_cast<int>(n)));
    }
    params.names.resize_names(names_list::StateVariables, params.stateVarCount);
}

}  // namespace

std::optional<std::vector<SmPath>> SmChartConversionPaths(const SmChart& chart, GraphParams& params, Prompter& prompter) {
    if (!ValidateSmChart(chart, prompter)) return std::nullopt;
    if (!state_outputs_named(chart, params.names, prompter)) return std::nullopt;
    assign_codes_for_conversion(params, chart.stateBoxes.size());

    const SmWalkSetup setup{params.names, params.inputCount, params.outputCount, params.stateCodes, params.stateVarCount};
    std::optional<std::vector<SmPath>> paths = SmChartPaths(chart, setup, prompter);
    if (!paths) return std::nullopt;

    if (params.inputCount + params.stateVarCount > 32 || params.outputCount + params.stateVarCount > 32) {
        prompter.show(std::string(kPlaTooWide));
        return std::nullopt;
    }
    return paths;
}

std::optional<PlaConversion> ConvertSmChartToPla(const SmChart& chart, GraphParams& params, Prompter& prompter) {
    std::optional<std::vector<SmPath>> paths = SmChartConversionPaths(chart, params, prompter);
    if (!paths) return std::nullopt;
    const SmWalkSetup setup{params.names, params.inputCount, params.outputCount, params.stateCodes, params.stateVarCount};
    PlaConversion pla;
    pla.lines.reserve(paths->size());
    for (const SmPath& path : *paths) pla.lines.push_back(SmPlaLine(path, setup));
    pla.stateVars = params.stateVarCount;
    pla.inputs = params.inputCount + pla.stateVars;
    pla.outputs = params.outputCount + pla.stateVars;
    params.names.pla_names(pla.inputNames, pla.outputNames, params.names.names(names_list::StateVariables));
    return pla;
}

}  // namespace vrx
