/*
 * Maps message numbers to their texts and gives a failed check the text to show. GraphCheck::text
 * prefers a text that was already formatted and otherwise looks its number up through
 * graph_message_text, which searches a constant table in number order.
 */
#include "graph/graph_messages.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vrx {

namespace {

// Sorted by number.
constexpr std::array<std::pair<int, std::string_view>, 29> kGraphMessages{{
    {graph_msg::NoLabel, "No label!"},
    {graph_msg::InputIllegalCharacter, "Input has illegal character(s) !\nOnly '0', '1' and '-' are legal."},
    {graph_msg::InputCount, "The number of input variables is %1 !\n It must be %2 !"},
    {graph_msg::OutputIllegalCharacter, "Output has illegal character(s) !\nOnly '0', '1' and '-' are legal."},
    {graph_msg::OutputCount, "The number of output variables is %1 !\n It must be %2 !"},
    {graph_msg::UndefinedVariable, "Undefined variable name !"},
    {graph_msg::UndefinedFunction, "Undefined function name !"},
    {graph_msg::DuplicateVariable, "Duplicate variable name !"},
    {graph_msg::DuplicateFunction, "Duplicate function name !"},
    {graph_msg::MissingSlash, "Missing '/' !"},
    {graph_msg::NoStateName, "No state name !"},
    {graph_msg::DashInStateName, "'-' is not allowed in state names !"},
    {graph_msg::InputFieldEmpty, "Input field is empty!"},
    {graph_msg::OutputFieldEmpty, "Output field is empty!"},
    {graph_msg::PlusInOutput, "Output contains a '+'.\rReplace it with a space."},
    {graph_msg::EnterText, "Enter text\n     or\nType: 'Esc' or 'Ctrl-Period'"},
    {graph_msg::ComplexExpression, "Complex expressions are not allowed!"},
    {graph_msg::OneConditionVariable, "A condition box can contain only one variable."},
    {graph_msg::SlashInMooreLabel, "'/' is not allowed in Moore labels!"},
    {graph_msg::StateNeedsOutput, "State requires an output value!"},
    {graph_msg::TooManyColumns, "The column number is over 32 and can't be converted to the state table !"},
    {graph_msg::ResetWithoutArc, "Reset state without outbound arc."},
    {graph_msg::DanglingArc, "Dangling arc !"},
    {graph_msg::ArcWithoutLabel, "An arc without input label !"},
    {graph_msg::NotANameOfKind, "The condition/out name, %1, is not a %2 name."},
    {graph_msg::AbortEditing, "Use the Esc key to abort current editing."},
    {graph_msg::UndoNewState, "Use the 'Undo' in 'Edit Menu' to delete new state."},
    {graph_msg::ExitCommentBox, "Use Esc or F12 key to exit comment box."},
    {graph_msg::TooManyStates, "Attempt to exceed a maximum of 256 states"},
}};
// The binary search below needs this order, so an entry added out of place stops the build. An
// array size larger than the list is caught too: the unused places would hold number 0 after 1060.
static_assert(std::is_sorted(kGraphMessages.begin(), kGraphMessages.end()));

}  // namespace

// The numbers have gaps, so the entry found must still be compared with id. For 1019 the search
// stops at 1023 and the result is empty; for 2000 it stops at the end.
std::string_view graph_message_text(int id) {
    auto it = std::lower_bound(kGraphMessages.begin(), kGraphMessages.end(), id,
                               [](const auto& entry, int key) { return entry.first < key; });
    return it != kGraphMessages.end() && it->first == id ? it->second : std::string_view{};
}

// The formatted text comes first because the plain one still holds %1 and %2. An accepted check
// gives an empty string, since 0 is not in the table.
std::string GraphCheck::text() const {
    if (!formatted.empty()) return formatted;
    return std::string(graph_message_text(message));
}

}  // namespace vrx
