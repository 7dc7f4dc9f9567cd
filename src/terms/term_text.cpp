#include "terms/term_text.h"

#include "terms/bits.h"

namespace vrx {

namespace {

bool is_dont_care_char(char c) { return c == '-' || c == '2' || c == 'X' || c == 'x'; }

bool valid_width(int width) { return width >= 1 && width <= 32; }

}  // namespace

std::optional<InputPart> read_input_part(std::string_view text, int n)
{
    if (!valid_width(n))
        return std::nullopt;
    InputPart part;
    int positions = 0;
    for (char c : text) {
        std::uint32_t data_bit = 0;
        std::uint32_t mask_bit = 0;
        if (is_dont_care_char(c))
            data_bit = 1;
        else if (c == '1')
            data_bit = mask_bit = 1;
        else if (c == '0')
            mask_bit = 1;
        else
            continue;
        if (++positions > n)
            return std::nullopt;
        part.data = (part.data << 1) | data_bit;
        part.mask = (part.mask << 1) | mask_bit;
    }
    if (positions != n)
        return std::nullopt;
    return part;
}

std::optional<OutputPart> read_output_part(std::string_view text, int m)
{
    if (!valid_width(m))
        return std::nullopt;
    OutputPart part;
    int position = 0;
    for (char c : text) {
        const bool one = c == '1';
        const bool dont_care = is_dont_care_char(c);
        if (!one && !dont_care && c != '0')
            continue;
        if (position == m)
            return std::nullopt;
        const std::uint32_t bit = std::uint32_t{1} << position++;
        if (one)
            part.ones |= bit;
        else if (dont_care)
            part.dont_cares |= bit;
    }
    if (position != m)
        return std::nullopt;
    return part;
}

std::string input_part_text(std::uint32_t data, std::uint32_t mask, int n)
{
    std::string text;
    text.reserve(static_cast<std::size_t>(n > 0 ? n : 0));
    for (int bit = n - 1; bit >= 0; --bit) {
        const bool d = (data >> bit) & 1U;
        const bool m = (mask >> bit) & 1U;
        text += m ? (d ? '1' : '0') : (d ? '-' : '.');
    }
    return text;
}

std::string output_part_text(std::uint32_t outputs, int m)
{
    std::string text;
    text.reserve(static_cast<std::size_t>(m > 0 ? m : 0));
    for (int bit = 0; bit < m; ++bit)
        text += ((outputs >> bit) & 1U) ? '1' : '0';
    return text;
}

}  // namespace vrx
