// Password protection of stored tables. The scrambling is part of the file format: a stored
// protected table can only be read back with exactly these operations and masks.

#include "sequential/state_table.h"

namespace vrx {

namespace {

// The masks of ScrambleText, for bytes at even and at odd positions of the text. Stored
// protected tables depend on these values: never change them.
constexpr unsigned char kEvenMask = 0x5C;
constexpr unsigned char kOddMask = 0xC5;

}  // namespace

std::string CState::ScramblePassword(std::string_view password) {
    std::string scrambled(password);
    for (std::size_t i = 0; i < scrambled.size(); ++i)
        scrambled[i] = static_cast<char>(static_cast<unsigned char>(scrambled[i]) ^ static_cast<unsigned char>(i % 256));
    return scrambled;
}

bool CState::CheckPassword(std::string_view stored, std::string_view entered) {
    if (stored.size() != entered.size()) return false;
    // Every byte is compared, so the time taken does not tell where a wrong entry differs.
    unsigned char difference = 0;
    for (std::size_t i = 0; i < stored.size(); ++i)
        difference |= static_cast<unsigned char>(stored[i]) ^
                      static_cast<unsigned char>(static_cast<unsigned char>(entered[i]) ^ static_cast<unsigned char>(i % 256));
    return difference == 0;
}

void CState::ScrambleText() {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char mask = i % 2 == 0 ? kEvenMask : kOddMask;
        text[i] = static_cast<char>(static_cast<unsigned char>(text[i]) ^ mask);
    }
}

}  // namespace vrx
