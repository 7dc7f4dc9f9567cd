#pragma once
// The fixed messages of the state table routines.

#include <string_view>

namespace vrx::state_msg {

// ---- the check
inline constexpr std::string_view TooManyRows = "Exceeds the maximum number of rows (512)";
inline constexpr std::string_view MissingColumnsAfterCode = "Unexpected End-of-File:  Missing Columns";
inline constexpr std::string_view PresentNameTooLong = "Present-State name is too long!";
inline constexpr std::string_view DontCarePresentState = "Strings \"-\" or \"--\" are not legal present-state names";
inline constexpr std::string_view DuplicatePresentState = "Duplicate present-state name";
inline constexpr std::string_view MissingNextStates = "A row with missing next-state columns!";
inline constexpr std::string_view NextNameTooLong = "Next-State name is too long!";
inline constexpr std::string_view NoRows = "All the rows are empty!";
inline constexpr std::string_view MissingOutputs = "A row with missing output columns!";
inline constexpr std::string_view ValueLength = "Length of value is wrong!";
inline constexpr std::string_view OutputConflict = "Conflict output value !";
inline constexpr std::string_view IllegalStateName = "Illegal State Name.\nSee Help for State Assignment.";
inline constexpr std::string_view HyphenInName = "Improper state name with a hyphen";
inline constexpr std::string_view IllegalCharacter = "Illegal character";
inline constexpr std::string_view DontCareWarning = "Warning: A don't care next state has a specified output.";
inline constexpr std::string_view UndefinedNextState = "Illegal next state name--undefined name";
inline constexpr std::string_view NextStateConflict = "Conflict Next state !";

// ---- the headings dialog
inline constexpr std::string_view HeadingsOverlap = "This term contains common minterms with a previous term";
inline constexpr std::string_view HeadingsCancel = "Cancellation would result in using the default headings";

// ---- state reduction
inline constexpr std::string_view CloseWindowFirst = "You must close a window\nbefore diplaying reduced table in a new window!";

// ---- state assignment
inline constexpr std::string_view DashInCode = "Character '-' is not allowed in state assignment";
inline constexpr std::string_view DuplicateCode = "Duplicate state assignment";
inline constexpr std::string_view DuplicateStateNames = "Duplicate state names!";

// ---- protection
inline constexpr std::string_view InvalidPassword = "Invalid password";

}  // namespace vrx::state_msg
