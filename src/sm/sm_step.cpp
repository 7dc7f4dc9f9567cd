/*
 * Turns the link paths of a chart's conversion into a StepMachine: one state per state box, one
 * transition per path, filed under the state the path leaves. The parameters arrive by value, so
 * the codes and names the conversion sets stay in the local copy.
 */
#include "sm/sm_step.h"

#include "graph/cube_text.h"
#include "graph/graph_params.h"
#include "sm/sm_chart.h"
#include "sm/sm_to_pla.h"

namespace vrx {

std::optional<StepMachine> SmChartStepMachine(const SmChart& chart, GraphParams params, Prompter& prompter) {
    std::optional<std::vector<SmPath>> paths = SmChartConversionPaths(chart, params, prompter);
    if (!paths) return std::nullopt;

    StepMachine machine;
    machine.inputCount = params.inputCount;
    machine.outputCount = params.outputCount;
    machine.moore = false;  // conditional outputs depend on the inputs, so every path carries its own
    // States go in before the paths and in list order, because path.from indexes machine.states
    // below.
    for (const CGrfState_SM& box : chart.stateBoxes) machine.states.push_back(StepState{box.name, "", {}});
    for (std::size_t p = 0; p < paths->size(); ++p) {
        const SmPath& path = (*paths)[p];
        const CubeWords inputCube = cube_from_text(path.inputs);
        StepTransition transition;
        transition.value = inputCube.value;
        transition.care = inputCube.care;
        transition.next = static_cast<int>(path.to);
        transition.outputs = path.outputs;
        transition.source = static_cast<int>(p);
        machine.states[path.from].transitions.push_back(std::move(transition));
    }
    return machine;
}

}  // namespace vrx
