#include "terms/term_list.h"

namespace vrx {

void recompute_costs(TermList& list, int n)
{
    for (ChartTerm& term : list)
        term.cost = term_cost(term, n);
}

}  // namespace vrx
