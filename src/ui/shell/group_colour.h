#pragma once
// Group colours: every open input window carries one of three colours, shared by the output
// windows made from it. At most three input windows are open, one per colour.

#include <QColor>

#include <array>
#include <optional>
#include <span>

namespace vrx {

// In the order they are handed out: cyan, magenta, yellow.
inline const std::array<QColor, 3> kGroupColours{QColor(0, 224, 224), QColor(224, 0, 224), QColor(224, 224, 0)};

// The first group colour not in `used`; none when all three are taken (the system is busy).
std::optional<QColor> first_free_group_colour(std::span<const QColor> used);

// Implemented by the document windows (MDI sub-windows) that carry a group colour, so the main
// frame can find the colours in use without knowing the window classes.
class GroupColoured {
public:
    virtual ~GroupColoured() = default;
    // True for input windows (text input and graph windows): only they hold a colour for good.
    virtual bool is_input_window() const = 0;
    // The window's colour; invalid while it has none.
    virtual QColor group_colour() const = 0;
};

}  // namespace vrx
