// The JEDEC fuse-map text of CJedec and the pin picture that follows it.

#include <cstdio>

#include "input/input_lib.h"
#include "pal/jedec.h"

namespace vrx {

namespace {

constexpr char kStx = 0x02;
constexpr char kEtx = 0x03;
constexpr std::string_view kRule = "         ________________________________\r\n";

std::string right_aligned(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace

std::string jedec_design_field(std::string_view title) {
    std::string field(title);
    for (char& c : field)
        if (c == '*' || c == kStx || c == kEtx) c = '_';
    return field;
}

void CJedec::WriteJedec(std::string& out, std::string_view title) const {
    if (options_.device == JedecDevice::Gal22V10) return WriteGalJedec(out, title);
    out += kStx;
    out += "\r\n";
    out += "PAL22V10\r\n";
    out += jedec_design_field(title);
    out += "*\r\n";
    out += "QP24*\r\n";
    out += "QF5828*\r\n";
    out += "G0*F0*\r\n";
    for (int row = 0; row <= kConfigRow; ++row) {
        out += 'L';
        out += value_to_text(static_cast<std::uint32_t>(row * kRowFuses), format_code::Decimal, 4);
        out += ' ';
        out += rows_[static_cast<std::size_t>(row)].value_or(std::string{});
        out += "*\r\n";
    }
    char checksum[8];
    std::snprintf(checksum, sizeof checksum, "C%04X", static_cast<unsigned>(checksum_ & 0xFFFFu));
    out += checksum;
    out += "*\r\n";
    out += kEtx;
    out += "0000\r\n";
    out += "\r\n";
}

void CJedec::WritePinList(std::string& out) const {
    out += "The following pin assignment is not downloaded:\r\n\r\n";
    out += kRule;
    for (int left = 1; left <= kPinCount / 2; ++left) {
        const int right = kPinCount + 1 - left;
        // "pin %2d | %10s          %10s | pin %2d", without a limit on the names' length.
        char number[8];
        std::snprintf(number, sizeof number, "%2d", left);
        out += "pin ";
        out += number;
        out += " | " + right_aligned(pin_name(left), 10) + "          " + right_aligned(pin_name(right), 10) + " | pin ";
        std::snprintf(number, sizeof number, "%2d", right);
        out += number;
        out += "\r\n";
    }
    out += kRule;
}

}  // namespace vrx
