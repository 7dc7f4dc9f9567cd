#pragma once
// The messages of SM charts: box texts, validation and conversion.

// The numbered messages and the texts shared with state graphs are in graph/graph_messages.h.

#include <string_view>

namespace vrx::sm_msg {

// The kinds of name message 1029 speaks of.
inline constexpr std::string_view kNameKindFunction = "function";
inline constexpr std::string_view kNameKindVariable = "variable";

inline constexpr std::string_view kOutputBoxWithoutExit = "All output boxes must have an outgoing arc!";
inline constexpr std::string_view kConditionBoxExits = "All condition boxes must have 2 outgoing arcs!";
inline constexpr std::string_view kUnlabelledExit = "All arcs from condition boxes must be labeled!";
inline constexpr std::string_view kIncompleteExpression = "Incomplete Expression ! Please try again !";
inline constexpr std::string_view kConsecutiveComplements = "No consecutive complements allowed!";
inline constexpr std::string_view kOnlySimpleExpressions = "Only simple decision box expressions allowed";
inline constexpr std::string_view kNoExpression = "Decision boxes must have expressions";
inline constexpr std::string_view kSeveralVariablesInPath = "Condition box in link path has more than one variable.";
inline constexpr std::string_view kMultiValue = "Multi value variable!";
inline constexpr std::string_view kTooManyPlaLines = "The link paths of this chart give more than 1048576 PLA lines.";
// A chain of conditional output boxes that leads back into itself: its link path never
// reaches a state box, so the chart describes no next state there.
inline constexpr std::string_view kOutputBoxLoop =
    "A link path runs in a loop through conditional output boxes\nand never reaches a state box!";

inline constexpr std::string_view kTooManyBoxes = "Attempt to exceed a maximum of 4096 boxes";

inline constexpr std::string_view kDeleteBox = "Do you want to delete the blue box?";

}  // namespace vrx::sm_msg
