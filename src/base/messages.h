#pragma once
// The string table: the system's numbered messages.

#include <initializer_list>
#include <string>
#include <string_view>

namespace vrx {

namespace msg {
inline constexpr int UnbalancedComment = 512;
inline constexpr int MissingNumber = 1040;
inline constexpr int BinaryLength = 1041;
inline constexpr int TooLong = 1042;
inline constexpr int TooLarge = 1043;
inline constexpr int ContainsDash = 1045;
inline constexpr int IsZero = 1046;
inline constexpr int NotDecimal = 1047;
inline constexpr int NotHexadecimal = 1048;
inline constexpr int NotOctal = 1049;
inline constexpr int NotBinary = 1050;
inline constexpr int SimplificationRunning = 1058;
inline constexpr int NotRecommendedTryEspresso = 1072;
inline constexpr int NotRecommendedCancel = 1073;
inline constexpr int Version = 257;
inline constexpr int IdleStatus = 57345;
}  // namespace msg

// The text of a numbered message; an empty view for an unknown number.
std::string_view message_text(int id);

// The text with %1, %2, ... replaced by the arguments in order.
std::string format_message(std::string_view text, std::initializer_list<std::string_view> args);

}  // namespace vrx
