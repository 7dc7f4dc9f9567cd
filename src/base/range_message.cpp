#include "base/range_message.h"

namespace vrx {

std::string integer_range_message(int low, int high) {
    return "Please enter an integer between " + std::to_string(low) + " and " + std::to_string(high) + ".";
}

std::optional<std::string> integer_range_error(int value, int low, int high) {
    if (value >= low && value <= high) return std::nullopt;
    return integer_range_message(low, high);
}

}  // namespace vrx
