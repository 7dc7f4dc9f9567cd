#include "sm/sm_link_path.h"

namespace vrx {

namespace {

// An output box's chain end is unknown, being followed, or known.
enum class Mark : std::uint8_t { Unknown, InProgress, Known };

}  // namespace

PathEnd OutputBoxChains::direct_end(const CArc_SM& arc) const {
    if (!arc.destination) return {PathEnd::Kind::Open, 0};
    const ElementRef to = *arc.destination;
    if (to.kind == ElementKind::StateBox)
        return to.index < chart_.stateBoxes.size() ? PathEnd{PathEnd::Kind::StateBox, to.index} : PathEnd{};
    if (to.index >= chart_.boxes.size()) return {};
    // An output box is the caller's to pass; ConditionBox stands for "a box" here.
    return {PathEnd::Kind::ConditionBox, to.index};
}

OutputBoxChains::OutputBoxChains(const SmChart& chart) : chart_(chart), ends_(chart.boxes.size()) {
    std::vector<Mark> marks(chart.boxes.size(), Mark::Unknown);
    std::vector<std::uint32_t> chain;
    for (std::uint32_t start = 0; start < chart.boxes.size(); ++start) {
        if (chart.boxes[start].condition() || marks[start] == Mark::Known) continue;
        // Walk forward through output boxes not known yet, then give the whole chain its end.
        PathEnd end;
        chain.clear();
        std::uint32_t box = start;
        while (true) {
            if (marks[box] == Mark::Known) {
                end = ends_[box];
                break;
            }
            if (marks[box] == Mark::InProgress) {
                end = {PathEnd::Kind::Loop, 0};
                break;
            }
            marks[box] = Mark::InProgress;
            chain.push_back(box);
            const std::optional<CArc_SM>& exit = chart.boxes[box].exit1;
            if (!exit) {
                end = {};
                break;
            }
            end = direct_end(*exit);
            if (end.kind != PathEnd::Kind::ConditionBox || chart.boxes[end.index].condition()) break;
            box = end.index;
        }
        for (std::uint32_t member : chain) {
            ends_[member] = end;
            marks[member] = Mark::Known;
        }
    }
}

PathEnd OutputBoxChains::end_of(const CArc_SM& arc) const {
    const PathEnd end = direct_end(arc);
    if (end.kind == PathEnd::Kind::ConditionBox && !chart_.boxes[end.index].condition()) return ends_[end.index];
    return end;
}

}  // namespace vrx
