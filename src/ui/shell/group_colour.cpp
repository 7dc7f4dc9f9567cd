/*
 * Scans the colours in fixed order: with cyan and yellow in use, the answer is magenta.
 */
#include "ui/shell/group_colour.h"

#include <algorithm>

namespace vrx {

std::optional<QColor> first_free_group_colour(std::span<const QColor> used) {
    for (const QColor& colour : kGroupColours)
        if (std::find(used.begin(), used.end(), colour) == used.end()) return colour;
    return std::nullopt;
}

}  // namespace vrx
