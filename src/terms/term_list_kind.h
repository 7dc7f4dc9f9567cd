#pragma once
// Which of a function's three term lists a term belongs to.

#include <cstdint>

namespace vrx {

enum class TermListKind : std::uint8_t { One = 0, Zero = 1, DontCare = 2 };

inline constexpr int term_list_kind_count = 3;

}  // namespace vrx
