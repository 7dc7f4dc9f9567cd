#include "terms/completeness.h"

#include "terms/tautology.h"

namespace vrx {

bool lists_cover_all_minterms(const iArray& lists, int function, int n)
{
    SingleCover cover{{}, n, 1};
    for (TermListKind kind : {TermListKind::One, TermListKind::Zero, TermListKind::DontCare})
        for (const ChartTerm& term : lists.list(function, kind))
            cover.cubes.push_back(SingleCube{term.data, term.mask});
    return is_tautology(cover);
}

}  // namespace vrx
