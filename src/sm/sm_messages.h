#pragma once
// The messages of SM charts: box texts, validation and conversion.

#include <string_view>

namespace vrx::sm_msg {

inline constexpr int kOneVariableNumber = 1017;
inline constexpr std::string_view kOneVariable = "A condition box can contain only one variable.";
inline constexpr int kNotANameNumber = 1029;
inline constexpr std::string_view kNotAName = "The condition/out name, %1, is not a %2 name.";
inline constexpr std::string_view kNameKindFunction = "function";
inline constexpr std::string_view kNameKindVariable = "variable";

inline constexpr std::string_view kDanglingArc = "Dangling arc !";  // 1027
inline constexpr std::string_view kOutputBoxWithoutExit = "All output boxes must have an outgoing arc!";
inline constexpr std::string_view kConditionBoxExits = "All condition boxes must have 2 outgoing arcs!";
inline constexpr std::string_view kUnlabelledExit = "All arcs from condition boxes must be labeled!";
inline constexpr std::string_view kIncompleteExpression = "Incomplete Expression ! Please try again !";
inline constexpr std::string_view kConsecutiveComplements = "No consecutive complements allowed!";
inline constexpr std::string_view kOnlySimpleExpressions = "Only simple decision box expressions allowed";
inline constexpr std::string_view kNoExpression = "Decision boxes must have expressions";
inline constexpr std::string_view kSeveralVariablesInPath = "Condition box in link path has more than one variable.";
inline constexpr std::string_view kMultiValue = "Multi value variable!";
// A chain of conditional output boxes that leads back into itself: its link path never
// reaches a state box, so the chart describes no next state there.
inline constexpr std::string_view kOutputBoxLoop =
    "A link path runs in a loop through conditional output boxes\nand never reaches a state box!";

inline constexpr std::string_view kNewStateHint = "Use the 'Undo' in 'Edit Menu' to delete new state.";  // 1057
inline constexpr std::string_view kArcHasLabel = "Arc already has a label";
inline constexpr std::string_view kTargetArcHasLabel = "Attempted to connect to an arc that already has a label";
inline constexpr std::string_view kDeleteState = "Do you want to delete the blue state?";
inline constexpr std::string_view kDeleteBox = "Do you want to delete the blue box?";
inline constexpr std::string_view kDeleteArc = "Do you want to delete the blue arc?";
inline constexpr std::string_view kDeleteLabel = "Do you want to delete the blue label?";

}  // namespace vrx::sm_msg
