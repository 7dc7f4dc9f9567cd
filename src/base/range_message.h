#pragma once
// The standard refusal of a number field whose value lies outside its range.

#include <optional>
#include <string>

namespace vrx {

// "Please enter an integer between <low> and <high>."
std::string integer_range_message(int low, int high);

// That message when `value` lies outside low..high; none when inside.
std::optional<std::string> integer_range_error(int value, int low, int high);

}  // namespace vrx
