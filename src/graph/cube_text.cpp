/*
 * Converts between cube texts and value/care word pairs, the last character landing in bit 0.
 */
#include "graph/cube_text.h"

namespace vrx {

CubeWords cube_from_text(std::string_view text) {
    const std::size_t length = text.size() & 0xFF;
    CubeWords cube;
    for (char ch : text.substr(0, length)) {
        if (ch != '0' && ch != '1' && ch != '-') continue;
        // "1-0" gives value 110 and care 101; beyond 32 digits the first ones are shifted out.
        cube.value = (cube.value << 1) | (ch == '0' ? 0u : 1u);
        cube.care = (cube.care << 1) | (ch == '-' ? 0u : 1u);
    }
    return cube;
}

std::string cube_to_text(std::uint32_t value, std::uint32_t care, int n, char polarity) {
    std::string text;
    for (int bit = n - 1; bit >= 0; --bit) {
        // Positions from bit 32 up have no bit in the words and come out as "-".
        const std::uint32_t mask = bit < 32 ? std::uint32_t{1} << bit : 0;
        if ((care & mask) == 0) {
            text += '-';
            continue;
        }
        const bool one = (value & mask) != 0;
        text += (one == (polarity == '0')) ? '1' : '0';
    }
    return text;
}

}  // namespace vrx
