#pragma once
// The table of minterm numbers already seen for one function.
//
// 4096 cells of 16 bits. Up to 12 variables, cell v holds 1 once minterm v is seen; with 13 to
// 16 variables, minterm v is bit (v >> 12) of cell (v & 4095). Larger functions are not
// tracked.

#include <array>
#include <cstdint>

namespace vrx {

class DuplicateTable {
public:
    static constexpr int max_variables = 16;

    void clear() { cells_.fill(0); }

    // Marks minterm v of an n-variable function. True when it was not marked before. With more
    // than 16 variables nothing is tracked and the answer is always true.
    bool mark(std::uint32_t v, int n);
    // Whether minterm v of an n-variable function is marked (false beyond 16 variables).
    bool marked(std::uint32_t v, int n) const;

private:
    struct Slot {
        std::size_t cell;
        std::uint16_t bit;
    };
    static Slot slot(std::uint32_t v, int n);

    std::array<std::uint16_t, 4096> cells_{};
};

}  // namespace vrx
