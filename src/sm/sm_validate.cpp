/*
 * Checks the boxes of a chart and then its state boxes, stopping at the first fault once its
 * message has been shown. One OutputBoxChains serves all box checks and answers where an exit ends
 * up. Each element gets a MarkedPrompter of its own, so the checks just show messages and the
 * marking happens around them.
 */
#include "sm/sm_validate.h"

#include <string>

#include "base/prompter.h"
#include "graph/graph_messages.h"
#include "input/input_lib.h"
#include "sm/sm_chart.h"
#include "sm/sm_link_path.h"
#include "sm/sm_messages.h"

namespace vrx {

namespace {

std::string_view dangling_text() { return graph_message_text(graph_msg::DanglingArc); }

// Returns false so that a check can show its message and refuse in one return statement.
bool fail(Prompter& prompter, std::string_view text) {
    prompter.show(std::string(text));
    return false;
}

// A second message box that tells what a condition box may hold.
bool fail_expression(Prompter& prompter, std::string_view text) {
    prompter.show(std::string(text));
    return fail(prompter, sm_msg::kOnlySimpleExpressions);
}

// The messages of one element, shown with that element marked.
class MarkedPrompter final : public Prompter {
public:
    MarkedPrompter(Prompter& inner, const SmFaultMarker& mark, ElementRef element)
        : inner_(inner), mark_(mark), element_(element) {}
    Answer ask(const Prompt& prompt) override {
        // An empty std::function throws when called, so without a marker the prompt goes straight
        // through.
        if (!mark_) return inner_.ask(prompt);
        mark_(element_);
        const Answer answer = inner_.ask(prompt);
        mark_(std::nullopt);
        return answer;
    }
    void beep() override { inner_.beep(); }

private:
    // Held by reference: the prompter and the marker must outlive this object, which lasts for one
    // loop pass in ValidateSmChart.
    Prompter& inner_;
    const SmFaultMarker& mark_;
    ElementRef element_;
};

// Takes a copy because next_token uses the text up. Empty tokens are skipped, so "A + B" counts 2.
int count_expression_tokens(std::string text) {
    int tokens = 0;
    while (!text.empty())
        if (!next_token(text, "/ +").text.empty()) ++tokens;
    return tokens;
}

bool dangles(const SmChart& chart, const CArc_SM& arc) { return !chart.names_element(arc.destination); }

bool output_box_ok(const SmChart& chart, const OutputBoxChains& chains, std::uint32_t index, const CCondOut& box, Prompter& prompter) {
    if (!box.exit1) return fail(prompter, sm_msg::kOutputBoxWithoutExit);
    if (dangles(chart, *box.exit1)) return fail(prompter, dangling_text());
    if (chains.end_from_box(index).kind == PathEnd::Kind::Loop) return fail(prompter, sm_msg::kOutputBoxLoop);
    return true;
}

// The exits are tested for presence first, as the later tests dereference them.
bool condition_box_ok(const SmChart& chart, const OutputBoxChains& chains, const CCondOut& box, Prompter& prompter) {
    if (!box.exit1 || !box.exit0) return fail(prompter, sm_msg::kConditionBoxExits);
    if (!box.exit1->label || !box.exit0->label) return fail(prompter, sm_msg::kUnlabelledExit);
    if (dangles(chart, *box.exit1) || dangles(chart, *box.exit0)) return fail(prompter, dangling_text());

    // Trailing blanks go first so that "A + " is seen to end in "+". The token count would miss
    // it: it finds just one token there.
    std::string text = box.text;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    if (!text.empty() && text.back() == '+') return fail_expression(prompter, sm_msg::kIncompleteExpression);
    if (text.find("''") != std::string::npos) return fail_expression(prompter, sm_msg::kConsecutiveComplements);
    if (text.find_first_of("()") != std::string::npos) return fail(prompter, sm_msg::kOnlySimpleExpressions);

    const int tokens = count_expression_tokens(text);
    if (tokens == 0) return fail(prompter, sm_msg::kNoExpression);
    // The kind is tested before end.index is used as a position in chart.boxes.
    auto leads_to_condition = [&](const CArc_SM& exit) {
        const PathEnd end = chains.end_of(exit);
        return end.kind == PathEnd::Kind::ConditionBox && chart.boxes[end.index].condition();
    };
    // "A + B" is refused when either exit ends at another condition box and accepted when both end
    // at state boxes; a single variable may lead to either.
    if (tokens >= 2 && (leads_to_condition(*box.exit1) || leads_to_condition(*box.exit0)))
        return fail(prompter, sm_msg::kSeveralVariablesInPath);
    return true;
}

}  // namespace

bool ValidateSmChart(const SmChart& chart, Prompter& prompter, const SmFaultMarker& mark) {
    // Built from a chart not yet checked, whose exits may still be missing or dangling.
    const OutputBoxChains chains(chart);
    for (std::uint32_t i = 0; i < chart.boxes.size(); ++i) {
        const CCondOut& box = chart.boxes[i];
        MarkedPrompter about(prompter, mark, {ElementKind::Box, i});
        const bool ok = box.condition() ? condition_box_ok(chart, chains, box, about)
                                        : output_box_ok(chart, chains, i, box, about);
        if (!ok) return false;
    }
    for (std::uint32_t i = 0; i < chart.stateBoxes.size(); ++i) {
        const CGrfState_SM& state = chart.stateBoxes[i];
        MarkedPrompter about(prompter, mark, {ElementKind::StateBox, i});
        // A state box without an exit passes; only an exit that leads nowhere is refused.
        if (state.exit && dangles(chart, *state.exit)) return fail(about, dangling_text());
    }
    return true;
}

}  // namespace vrx
