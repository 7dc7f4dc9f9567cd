#include "sm/sm_step.h"

#include <string>
#include <string_view>

#include "graph/cube_text.h"
#include "graph/graph_params.h"
#include "sm/sm_chart.h"
#include "sm/sm_to_pla.h"

namespace vrx {

namespace {

int code_value(std::string_view digits) {
    int code = 0;
    for (char ch : digits) code = code * 2 + (ch == '1' ? 1 : 0);
    return code;
}

}  // namespace

std::optional<StepMachine> SmChartStepMachine(const SmChart& chart, GraphParams params, Prompter& prompter) {
    std::optional<PlaConversion> pla = ConvertSmChartToPla(chart, params, prompter);
    if (!pla) return std::nullopt;

    StepMachine machine;
    machine.inputCount = params.inputCount;
    machine.outputCount = params.outputCount;
    machine.moore = false;  // conditional outputs depend on the inputs, so every path carries its own
    for (const CGrfState_SM& box : chart.stateBoxes) machine.states.push_back(StepState{box.name, "", {}});

    auto state_with_code = [&](int code) {
        for (std::size_t s = 0; s < params.stateCodes.size() && s < machine.states.size(); ++s)
            if (params.stateCodes[s] == code) return static_cast<int>(s);
        return kNoNextState;
    };
    const std::size_t vars = static_cast<std::size_t>(pla->stateVars);
    const std::size_t inputs = static_cast<std::size_t>(params.inputCount);
    for (std::size_t l = 0; l < pla->lines.size(); ++l) {
        // "present code, input cube, two blanks, next code, outputs"
        const std::string& line = pla->lines[l];
        const std::size_t gap = line.find("  ");
        if (gap != vars + inputs) continue;
        const std::string_view left(line.data(), gap);
        const std::string_view right = std::string_view(line).substr(gap + 2);
        if (right.size() < vars) continue;
        const int from = state_with_code(code_value(left.substr(0, vars)));
        if (from == kNoNextState) continue;
        StepTransition transition;
        const CubeWords cube = cube_from_text(left.substr(vars));
        transition.value = cube.value;
        transition.care = cube.care;
        transition.next = state_with_code(code_value(right.substr(0, vars)));
        transition.outputs = std::string(right.substr(vars));
        transition.source = static_cast<int>(l);
        machine.states[static_cast<std::size_t>(from)].transitions.push_back(std::move(transition));
    }
    return machine;
}

}  // namespace vrx
