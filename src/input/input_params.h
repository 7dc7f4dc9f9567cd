#pragma once
// The four parameter bytes of a text input window, stored in this order in documents.

#include <cstdint>

namespace vrx {

namespace format_code {
inline constexpr char Decimal = '0';
inline constexpr char Binary = '1';
inline constexpr char Hexadecimal = '2';
inline constexpr char Octal = '3';
inline constexpr char StraightBinary = '4';  // truth tables in automatic entry mode
}  // namespace format_code

namespace names_code {
inline constexpr char Default = '0';
inline constexpr char Entered = '1';
inline constexpr char Current = '2';
}  // namespace names_code

struct InputParams {
    std::uint8_t functions = 1;  // m
    std::uint8_t variables = 4;  // n
    char format = format_code::Decimal;
    char names = names_code::Default;

    friend bool operator==(const InputParams&, const InputParams&) = default;
};

}  // namespace vrx
