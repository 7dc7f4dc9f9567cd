#include "minimize/chart/prime_implicants.h"

#include <algorithm>

#include "base/stop_flag.h"

namespace vrx {

namespace {

bool contained_in_list(const TermList& list, const ChartTerm& term)
{
    return std::any_of(list.begin(), list.end(), [&term](const ChartTerm& other) { return term_contains(other, term); });
}

}  // namespace

bool generate_prime_implicants(TermList& list, StopFlag& stop)
{
    // Outer walk over T from the front; inner walk over every U before T, nearest first.
    for (auto t = list.begin(); t != list.end();) {
        bool t_released = false;
        for (auto after_u = t; after_u != list.begin();) {
            auto u = std::prev(after_u);
            if (term_contains(*t, *u)) {
                list.unlink(u);  // the next U is the term before the released one
                continue;
            }
            if (term_contains(*u, *t)) {
                t = list.unlink(t);
                t_released = true;
                break;
            }
            if (auto consensus = term_consensus(*t, *u); consensus && !contained_in_list(list, *consensus))
                list.insert_after(t, *consensus);
            after_u = u;
        }
        if (!t_released)
            ++t;
        if (stop.take())
            return false;
    }
    return true;
}

}  // namespace vrx
