// The GAL22V10 form of the fuse map. A GAL22V10 takes the PAL22V10 array and configuration
// fuses unchanged (fuses 0..5827) and adds a 64-bit user electronic signature (fuses
// 5828..5891) that programmers expect in the file: 5892 fuses in all, and the checksum over
// all of them.

#include <cstdio>

#include "input/input_lib.h"
#include "pal/jedec.h"

namespace vrx {

namespace {

constexpr char kStx = 0x02;
constexpr char kEtx = 0x03;
constexpr int kSignatureFuses = 64;
constexpr int kGalFuseCount = kFuseCount + kSignatureFuses;  // 5892

void append_row(std::string& out, int first_fuse, const std::string& fuses) {
    out += 'L';
    out += value_to_text(static_cast<std::uint32_t>(first_fuse), format_code::Decimal, 4);
    out += ' ';
    out += fuses;
    out += "*\r\n";
}

// The sum of the fuses taken eight at a time, the first fuse of a group in the lowest bit.
std::uint32_t fuse_checksum(const std::string& fuses) {
    std::uint32_t sum = 0;
    for (std::size_t first = 0; first < fuses.size(); first += 8) {
        unsigned byte = 0;
        for (std::size_t bit = 0; bit < 8 && first + bit < fuses.size(); ++bit)
            if (fuses[first + bit] == '1') byte |= 1u << bit;
        sum += byte;
    }
    return sum;
}

}  // namespace

void CJedec::WriteGalJedec(std::string& out, std::string_view title) const {
    const std::string signature(kSignatureFuses, '0');
    std::string all_fuses;
    out += kStx;
    out += "\r\nPAL22V10\r\n";  // the header and title lines stay as in the PAL map
    out += jedec_design_field(title);
    out += "*\r\nQP24*\r\nQF" + std::to_string(kGalFuseCount) + "*\r\nG0*F0*\r\n";
    for (int row = 0; row <= kConfigRow; ++row) {
        const std::string fuses = rows_[static_cast<std::size_t>(row)].value_or(std::string{});
        append_row(out, row * kRowFuses, fuses);
        all_fuses += fuses;
    }
    append_row(out, kFuseCount, signature);
    all_fuses += signature;
    char checksum[8];
    std::snprintf(checksum, sizeof checksum, "C%04X", static_cast<unsigned>(fuse_checksum(all_fuses) & 0xFFFFu));
    out += checksum;
    out += "*\r\n";
    out += kEtx;
    out += "0000\r\n\r\n";
}

}  // namespace vrx
