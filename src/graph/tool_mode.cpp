#include "graph/tool_mode.h"

#include <algorithm>
#include <array>

namespace vrx {

std::string_view tool_text(ToolMode mode) {
    static constexpr std::array<std::string_view, 9> kTexts{"State", "Cond", "Out",  "Arc", "Label",
                                                            "Comm",  "Edit", "Move", "Del"};
    return kTexts[static_cast<std::size_t>(mode)];
}

const std::vector<ToolMode>& palette_modes(PaletteKind kind) {
    static const std::vector<ToolMode> kStateGraph{ToolMode::State, ToolMode::Arc,  ToolMode::Label, ToolMode::Comment,
                                                   ToolMode::Edit,  ToolMode::Move, ToolMode::Delete};
    static const std::vector<ToolMode> kSmChart{ToolMode::State,   ToolMode::Condition, ToolMode::Output,
                                                ToolMode::Arc,     ToolMode::Label,     ToolMode::Comment,
                                                ToolMode::Edit,    ToolMode::Move,      ToolMode::Delete};
    return kind == PaletteKind::StateGraph ? kStateGraph : kSmChart;
}

std::optional<ToolMode> mode_of_row(PaletteKind kind, int row) {
    const auto& modes = palette_modes(kind);
    if (row < 1 || row > static_cast<int>(modes.size())) return std::nullopt;
    return modes[static_cast<std::size_t>(row - 1)];
}

std::optional<int> row_of_mode(PaletteKind kind, ToolMode mode) {
    const auto& modes = palette_modes(kind);
    auto it = std::find(modes.begin(), modes.end(), mode);
    if (it == modes.end()) return std::nullopt;
    return static_cast<int>(it - modes.begin()) + 1;
}

std::optional<int> palette_row_at(int y, int rowCount) {
    if (y < 0) return std::nullopt;
    const int row = y / kPaletteRowHeight + 1;
    if (row > rowCount) return std::nullopt;
    return row;
}

}  // namespace vrx
