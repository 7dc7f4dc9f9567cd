#pragma once
// An ordered list of chart terms.
//
// The list order is the order of the routines' tie-breaks, so it is kept exactly: entering a
// term puts it at the front; insert_after links a term directly behind a given one (how the
// iterated consensus places a new term so that it is visited next). The list owns its terms;
// iterators stay valid while other terms are inserted or unlinked, which the consensus walk
// (forwards over T, backwards over the terms before T) relies on.

#include <cstddef>
#include <list>

#include "terms/chart_term.h"

namespace vrx {

class TermList {
public:
    using iterator = std::list<ChartTerm>::iterator;
    using const_iterator = std::list<ChartTerm>::const_iterator;

    // Puts the term at the front.
    iterator enter(const ChartTerm& term) { return terms_.insert(terms_.begin(), term); }
    // Puts the term at the end (completion appends the missing minterms in increasing order).
    iterator append(const ChartTerm& term) { return terms_.insert(terms_.end(), term); }
    // Links the term directly behind `pos`, which must be a term of this list.
    iterator insert_after(iterator pos, const ChartTerm& term) { return terms_.insert(std::next(pos), term); }
    // Removes the term at `pos`; returns the term that followed it.
    iterator unlink(iterator pos) { return terms_.erase(pos); }
    // Moves the term at `pos` of `from` to the end of this list (e.g. a chosen implicant to the
    // solution list) without copying it.
    iterator move_to_back(TermList& from, iterator pos)
    {
        terms_.splice(terms_.end(), from.terms_, pos);
        return std::prev(terms_.end());
    }
    void clear() { terms_.clear(); }

    iterator begin() { return terms_.begin(); }
    iterator end() { return terms_.end(); }
    const_iterator begin() const { return terms_.begin(); }
    const_iterator end() const { return terms_.end(); }
    bool empty() const { return terms_.empty(); }
    std::size_t size() const { return terms_.size(); }

    friend bool operator==(const TermList&, const TermList&) = default;

private:
    std::list<ChartTerm> terms_;
};

// Sets the cost of every term of the list (term_cost over n variables).
void recompute_costs(TermList& list, int n);

}  // namespace vrx
