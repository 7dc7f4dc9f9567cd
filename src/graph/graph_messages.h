#pragma once
// The numbered and fixed messages of the drawn documents (state graphs, SM charts): the element
// checks answer one of these numbers (0 accepted), the editors show the texts.

#include <string>
#include <string_view>

namespace vrx {

namespace graph_msg {
inline constexpr int NoLabel = 1000;
inline constexpr int InputIllegalCharacter = 1001;
inline constexpr int InputCount = 1002;             // formatted: %1 the length typed, %2 the count
inline constexpr int OutputIllegalCharacter = 1003;
inline constexpr int OutputCount = 1004;            // formatted as 1002
inline constexpr int UndefinedVariable = 1005;
inline constexpr int UndefinedFunction = 1006;
inline constexpr int DuplicateVariable = 1007;
inline constexpr int DuplicateFunction = 1008;
inline constexpr int MissingSlash = 1009;
inline constexpr int NoStateName = 1010;
inline constexpr int DashInStateName = 1011;
inline constexpr int InputFieldEmpty = 1012;
inline constexpr int OutputFieldEmpty = 1013;
inline constexpr int PlusInOutput = 1014;
inline constexpr int EnterText = 1015;
inline constexpr int ComplexExpression = 1016;
inline constexpr int OneConditionVariable = 1017;
inline constexpr int SlashInMooreLabel = 1018;
inline constexpr int StateNeedsOutput = 1023;
inline constexpr int TooManyColumns = 1025;
inline constexpr int ResetWithoutArc = 1026;
inline constexpr int DanglingArc = 1027;
inline constexpr int ArcWithoutLabel = 1028;
inline constexpr int NotANameOfKind = 1029;         // formatted: %1 the name, %2 the kind of name
inline constexpr int AbortEditing = 1056;
inline constexpr int UndoNewState = 1057;
inline constexpr int ExitCommentBox = 1059;
inline constexpr int TooManyStates = 1060;
}  // namespace graph_msg

// The text of a graph message number; empty for a number that is not one of them.
std::string_view graph_message_text(int id);

// What an element check answers: 0 when accepted, else a message number and, for the messages
// with values in them (1002, 1004, 1029), the formatted text to show instead of the plain one.
struct GraphCheck {
    int message = 0;
    std::string formatted;

    bool ok() const { return message == 0; }
    // The text to show for a refusal.
    std::string text() const;
    friend bool operator==(const GraphCheck&, const GraphCheck&) = default;
};

// Fixed texts of the graph window and the state graph editor.
namespace graph_text {
inline constexpr std::string_view CloseEditBoxFirst = "You must close your edit box\nbefore closing window!";
inline constexpr std::string_view ClosePreviousConversion = "Do you want to close '%1'\nfrom previous conversion?";
inline constexpr std::string_view ChangeParametersNotImplemented = "Change Parameters is not implemented";
inline constexpr std::string_view DeleteBlueComment = "Do you want to delete the blue comment?";
inline constexpr std::string_view DeleteBlueState = "Do you want to delete the blue state?";
inline constexpr std::string_view DeleteBlueArc = "Do you want to delete the blue arc?";
inline constexpr std::string_view DeleteBlueLabel = "Do you want to delete the blue label?";
inline constexpr std::string_view AttachToBlueArc = "Do you want to attach to the blue arc?";
inline constexpr std::string_view ArcAlreadyLabelled = "Arc already has a label";
inline constexpr std::string_view LabelOnLabelledArc = "Attempted to connect to an arc that already has a label";
// The stored text really holds a slash and the letter n here, not a line break.
inline constexpr std::string_view MoreThanOneArc = "Found more than one arc/nTry again!";
inline constexpr std::string_view PickResetState = "The first state you click on will become the new reset state.";
inline constexpr std::string_view FormatDialogTitle = "INPUT STATE GRAPH FORMAT";
}  // namespace graph_text

}  // namespace vrx
