#pragma once
// The term lists of a PI chart / Petrick run: for each function (0-based) its one-terms,
// zero-terms and don't-care terms.

#include <array>
#include <cassert>
#include <vector>

#include "terms/term_list.h"
#include "terms/term_list_kind.h"

namespace vrx {

class iArray {
public:
    static constexpr int max_functions = 32;

    iArray() = default;
    // Empty lists for the given number of functions (clamped to 0..32).
    explicit iArray(int functions) { reset(functions); }

    // Drops every term and makes empty lists for the given number of functions.
    void reset(int functions);

    int functions() const { return static_cast<int>(lists_.size()); }

    // `function` must be in 0 .. functions() - 1.
    TermList& list(int function, TermListKind kind) { return lists_[index(function)][index(kind)]; }
    const TermList& list(int function, TermListKind kind) const { return lists_[index(function)][index(kind)]; }

private:
    std::size_t index(int function) const
    {
        assert(function >= 0 && function < functions());
        return static_cast<std::size_t>(function);
    }
    static std::size_t index(TermListKind kind) { return static_cast<std::size_t>(kind); }

    std::vector<std::array<TermList, term_list_kind_count>> lists_;
};

}  // namespace vrx
