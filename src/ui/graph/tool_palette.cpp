#include "ui/graph/tool_palette.h"

#include "ui/shell/text_convert.h"

namespace vrx {

QStringList tool_palette_rows(PaletteKind kind) {
    QStringList rows;
    for (ToolMode mode : palette_modes(kind)) rows << latin1_text(tool_text(mode));
    return rows;
}

int tool_palette_mode(PaletteKind kind, int row) {
    return static_cast<int>(mode_of_row(kind, row + 1).value_or(kInitialToolMode));
}

int tool_palette_row(PaletteKind kind, int mode) {
    return row_of_mode(kind, static_cast<ToolMode>(mode)).value_or(0) - 1;
}

}  // namespace vrx
