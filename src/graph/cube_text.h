#pragma once
// Cube texts of graph labels and state outputs ("0", "1", "-", most significant first) as the
// two words of a product term, and back.

#include <cstdint>
#include <string>
#include <string_view>

namespace vrx {

struct CubeWords {
    std::uint32_t value = 0;  // 1 for every "1" and every "-"
    std::uint32_t care = 0;   // 1 for every "0" and "1"
    friend bool operator==(const CubeWords&, const CubeWords&) = default;
};

// Characters other than "0", "1" and "-" are skipped; only the low 8 bits of the text's length
// count as its number of characters.
CubeWords cube_from_text(std::string_view text);

// n characters, most significant first: "-" where care is 0, else the value's bit as "1"/"0"
// for polarity '0' and inverted for any other polarity.
std::string cube_to_text(std::uint32_t value, std::uint32_t care, int n, char polarity);

}  // namespace vrx
