#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vrx {

// The program version as a 16-bit number from its version text: "Version 1.05" gives 0x0105.
std::uint16_t version_code(std::string_view version_text);

// The program's version as the programs' --version prints it: "1.05".
std::string program_version();

}  // namespace vrx
