#pragma once
// Text forms of the two parts of a term or cube.
//
// Input part: one character per variable, first variable (bit n-1) leftmost: '1' literal 1,
// '0' literal 0, '-' don't care, '.' void. When read, '-', '2', 'X' and 'x' mean don't care;
// any other character (a separator, a blank) is skipped without using up a position.
//
// Output part: one character per function, the first function (bit 0) leftmost.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vrx {

struct InputPart {
    std::uint32_t data = 0;
    std::uint32_t mask = 0;
    friend bool operator==(const InputPart&, const InputPart&) = default;
};

// The outputs named by an output text: '1' sets the bit in `ones`; '-', '2', 'X', 'x' set it
// in `dont_cares`; '0' sets nothing.
struct OutputPart {
    std::uint32_t ones = 0;
    std::uint32_t dont_cares = 0;
    friend bool operator==(const OutputPart&, const OutputPart&) = default;
};

// Reads exactly n positions (1..32). No value when the text holds fewer or more than n
// position characters: a short or long text would shift every variable to a wrong bit.
std::optional<InputPart> read_input_part(std::string_view text, int n);
std::optional<OutputPart> read_output_part(std::string_view text, int m);

std::string input_part_text(std::uint32_t data, std::uint32_t mask, int n);
// '1' for a set bit, '0' otherwise, function 1 first.
std::string output_part_text(std::uint32_t outputs, int m);

}  // namespace vrx
