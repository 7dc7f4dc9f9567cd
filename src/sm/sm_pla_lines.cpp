#include "sm/sm_pla_lines.h"

#include <algorithm>

#include "base/messages.h"
#include "base/prompter.h"
#include "graph/graph_messages.h"
#include "input/input_lib.h"
#include "input/names.h"
#include "sm/sm_chart.h"
#include "sm/sm_messages.h"

namespace vrx {

namespace {

// The input cube and outputs gathered along one path so far.
struct PathValues {
    std::string cube;
    std::string outputs;
};

class LinkPathWalk {
public:
    LinkPathWalk(const SmChart& chart, const SmWalkSetup& setup, Prompter& prompter)
        : chart_(chart), setup_(setup), prompter_(prompter) {}

    bool walk_state(std::uint32_t state) {
        const CGrfState_SM& box = chart_.stateBoxes[state];
        PathValues values{std::string(width(setup_.inputCount), '-'), fitted(box.outputBits, setup_.outputCount)};
        if (!box.exit) return add_path(state, state, values);
        return follow(state, *box.exit, std::move(values));
    }

    std::vector<SmPath> take_paths() { return std::move(paths_); }

private:
    static std::size_t width(int count) { return static_cast<std::size_t>(std::max(count, 0)); }
    // Bits of another count (the counts changed since they were computed) read as "0" beyond.
    static std::string fitted(std::string bits, int count) {
        bits.resize(width(count), '0');
        return bits;
    }

    bool fail(std::string_view text) {
        prompter_.show(std::string(text));
        return false;
    }
    bool fail_not_a_name(const std::string& text, std::string_view kind) {
        return fail(format_message(graph_message_text(graph_msg::NotANameOfKind), {text, kind}));
    }

    // Follows one path from the arc on; branches at condition boxes, exit0 first.
    bool follow(std::uint32_t state, const CArc_SM& first, PathValues values) {
        const CArc_SM* arc = &first;
        std::size_t outputBoxesPassed = 0;
        while (true) {
            if (!chart_.names_element(arc->destination)) return fail(graph_message_text(graph_msg::DanglingArc));
            const ElementRef to = *arc->destination;
            if (to.kind == ElementKind::StateBox) return add_path(state, to.index, values);
            const CCondOut& box = chart_.boxes[to.index];
            if (!box.condition()) {
                // Only a loop passes more output boxes than there are boxes.
                if (++outputBoxesPassed > chart_.boxes.size()) return fail(sm_msg::kOutputBoxLoop);
                if (!pass_output_box(box, values)) return false;
                if (!box.exit1) return fail(sm_msg::kOutputBoxWithoutExit);
                arc = &*box.exit1;
                continue;
            }
            outputBoxesPassed = 0;
            if (!check_condition_box(box)) return false;
            if (!box.exit0 || !box.exit1) return fail(sm_msg::kConditionBoxExits);
            PathValues branch = values;
            if (!take_exit(box, *box.exit0, branch) || !follow(state, *box.exit0, std::move(branch))) return false;
            if (!take_exit(box, *box.exit1, values)) return false;
            arc = &*box.exit1;
        }
    }

    bool pass_output_box(const CCondOut& box, PathValues& values) {
        if (setup_.names.find_name(box.text, names_list::Functions) == kNameNotFound)
            return fail_not_a_name(box.text, sm_msg::kNameKindFunction);
        for (std::size_t i = 0; i < values.outputs.size() && i < box.bits.size(); ++i)
            if (box.bits[i] == '1') values.outputs[i] = '1';
        return true;
    }

    // The box must test one input variable. A text of several literals cannot come from the
    // box editor; its exits would not split the inputs into a condition and its complement, so
    // such a box is refused instead of giving lines that miss or overlap combinations.
    bool check_condition_box(const CCondOut& box) {
        if (setup_.names.find_name(box.text, names_list::Variables) == kNameNotFound)
            return fail_not_a_name(box.text, sm_msg::kNameKindVariable);
        const auto literals = std::count_if(box.bits.begin(), box.bits.end(), [](char c) { return c == '0' || c == '1'; });
        if (literals != 1) return fail(graph_message_text(graph_msg::OneConditionVariable));
        return true;
    }

    // The exit's label fixes the tested variable: its value for a true label, else its complement.
    bool take_exit(const CCondOut& box, const CArc_SM& exit, PathValues& values) {
        if (!exit.label) return fail(sm_msg::kUnlabelledExit);
        for (std::size_t i = 0; i < box.bits.size() && i < values.cube.size(); ++i) {
            const char tested = box.bits[i];
            if (tested != '0' && tested != '1') continue;
            if (values.cube[i] != '-') return fail(sm_msg::kMultiValue);
            const bool one = (tested == '1') == exit.label->value;
            values.cube[i] = one ? '1' : '0';
        }
        return true;
    }

    bool add_path(std::uint32_t from, std::uint32_t to, const PathValues& values) {
        if (paths_.size() >= setup_.maxLines) return fail(sm_msg::kTooManyPlaLines);
        paths_.push_back({from, to, values.cube, values.outputs});
        return true;
    }

    const SmChart& chart_;
    const SmWalkSetup& setup_;
    Prompter& prompter_;
    std::vector<SmPath> paths_;
};

}  // namespace

std::optional<std::vector<SmPath>> SmChartPaths(const SmChart& chart, const SmWalkSetup& setup, Prompter& prompter) {
    LinkPathWalk walk(chart, setup, prompter);
    for (std::uint32_t s = 0; s < chart.stateBoxes.size(); ++s)
        if (!walk.walk_state(s)) return std::nullopt;
    return walk.take_paths();
}

std::string SmPlaLine(const SmPath& path, const SmWalkSetup& setup) {
    auto code = [&](std::uint32_t state) {
        return value_to_text(setup.codes[state], format_code::Binary, setup.stateVarCount);
    };
    return code(path.from) + path.inputs + "  " + code(path.to) + path.outputs;
}

std::optional<std::vector<std::string>> SmChartPlaLines(const SmChart& chart, const SmWalkSetup& setup,
                                                        Prompter& prompter) {
    if (setup.codes.size() < chart.stateBoxes.size()) return std::nullopt;
    std::optional<std::vector<SmPath>> paths = SmChartPaths(chart, setup, prompter);
    if (!paths) return std::nullopt;
    std::vector<std::string> lines;
    lines.reserve(paths->size());
    for (const SmPath& path : *paths) lines.push_back(SmPlaLine(path, setup));
    return lines;
}

}  // namespace vrx
