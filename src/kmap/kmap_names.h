#pragma once
// The names of a Karnaugh map in its window's parameters: when they count as entered.

#include "graph/graph_params.h"
#include "input/names.h"
#include "kmap/kmap_dialogs.h"

namespace vrx {

// Gives the parameters the map's names. They count as entered (names mode "1") when the user
// asked to enter them or when they differ from the default names of `variables`; a mode once
// "1" stays so.
void set_map_names(GraphParams& params, const CNames& names, int variables, bool askedToEnter);

// The window's parameters of a new map of the format with these names.
GraphParams new_map_params(const KMapFormatValues& format, const CNames& names);

}  // namespace vrx
