/*
 * Builds the window parameters of a new map and sets the names again when a map is stored, with
 * one rule for both on whether the names count as entered.
 */
#include "kmap/kmap_names.h"

#include "kmap/kmap_equation.h"

namespace vrx {

void set_map_names(GraphParams& params, const CNames& names, int variables, bool askedToEnter)
{
    if (askedToEnter || !(names == default_map_names(variables)))
        params.namesMode = '1';
    params.names = names;
}

GraphParams new_map_params(const KMapFormatValues& format, const CNames& names)
{
    const int variables = format.layout().variables();
    GraphParams params = GraphParams::ForNewDocument(DocKind::KMap, variables, 1);
    set_map_names(params, names, variables, format.enter_names);
    return params;
}

}  // namespace vrx
