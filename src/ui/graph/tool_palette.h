#pragma once
// The palette of a drawing kind whose rows are tool modes (state graphs, SM charts): the row
// texts and the mapping between rows (0-based) and modes.

#include <QStringList>

#include "graph/tool_mode.h"

namespace vrx {

QStringList tool_palette_rows(PaletteKind kind);
// The mode of a row; the initial mode for a row the palette does not have.
int tool_palette_mode(PaletteKind kind, int row);
// The row of a mode; -1 when the palette does not show it.
int tool_palette_row(PaletteKind kind, int mode);

}  // namespace vrx
