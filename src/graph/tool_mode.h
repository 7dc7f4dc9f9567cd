#pragma once
// The drawing tools of the graph window's palette: one numbering for state graphs and SM
// charts, each palette listing only its own tools, and the mapping between rows and modes.
// (The Karnaugh-map palette has its own rows and meanings.)

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vrx {

enum class ToolMode : std::uint8_t {
    State = 0,
    Condition = 1,  // SM charts only
    Output = 2,     // SM charts only
    Arc = 3,
    Label = 4,
    Comment = 5,
    Edit = 6,
    Move = 7,
    Delete = 8,
};

inline constexpr ToolMode kInitialToolMode = ToolMode::State;

enum class PaletteKind { StateGraph, SmChart };

inline constexpr int kPaletteRowHeight = 24;  // device pixels
inline constexpr int kPaletteWidth = 72;

// The palette text of a mode ("State", "Cond", "Out", "Arc", "Label", "Comm", "Edit", "Move", "Del").
std::string_view tool_text(ToolMode mode);

// The modes of the palette, top to bottom.
const std::vector<ToolMode>& palette_modes(PaletteKind kind);

// The mode of row r (1-based), or none for a row the palette does not have.
std::optional<ToolMode> mode_of_row(PaletteKind kind, int row);
// The 1-based row of a mode, or none when the palette does not list it.
std::optional<int> row_of_mode(PaletteKind kind, ToolMode mode);

// The 1-based row under a click y pixels below the palette's top: the smallest r with
// y < 24 r, or none below the last row (or above the first).
std::optional<int> palette_row_at(int y, int rowCount);

}  // namespace vrx
