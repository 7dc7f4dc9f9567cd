#include "base/version.h"

#include <string>

#include "base/messages.h"

namespace vrx {

std::uint16_t version_code(std::string_view version_text) {
    // The four characters starting one before the first period ("1.05"), padded to four;
    // their first and last two characters read as hexadecimal digits ("105" -> 0x0105).
    std::size_t period = version_text.find('.');
    if (period == std::string_view::npos || period == 0) return 0;
    std::string digits(version_text.substr(period - 1, 4));
    if (digits.size() == 3) digits += '0';
    if (digits.size() < 4) return 0;
    std::string hex = std::string(1, digits[0]) + digits.substr(digits.size() - 2);
    std::uint16_t value = 0;
    for (char c : hex) {
        int digit = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
        if (digit < 0) return 0;
        value = static_cast<std::uint16_t>(value * 16 + digit);
    }
    return value;
}

std::string program_version() {
    // The message table's "Version 1.05" without its first word.
    const std::string_view text = message_text(msg::Version);
    const auto space = text.find(' ');
    return std::string(space == std::string_view::npos ? text : text.substr(space + 1));
}

}  // namespace vrx
