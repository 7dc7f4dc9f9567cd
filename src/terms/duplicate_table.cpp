#include "terms/duplicate_table.h"

#include "terms/bits.h"

namespace vrx {

DuplicateTable::Slot DuplicateTable::slot(std::uint32_t v, int n)
{
    v &= full_mask(n);  // bits above the n variables are not part of the number
    if (n <= 12)
        return {v, 1};
    return {v & 4095U, static_cast<std::uint16_t>(1U << (v >> 12))};
}

bool DuplicateTable::mark(std::uint32_t v, int n)
{
    if (n > max_variables)
        return true;
    const Slot s = slot(v, n);
    const bool seen = (cells_[s.cell] & s.bit) != 0;
    cells_[s.cell] = static_cast<std::uint16_t>(cells_[s.cell] | s.bit);
    return !seen;
}

bool DuplicateTable::marked(std::uint32_t v, int n) const
{
    if (n > max_variables)
        return false;
    const Slot s = slot(v, n);
    return (cells_[s.cell] & s.bit) != 0;
}

}  // namespace vrx
