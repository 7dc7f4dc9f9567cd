#pragma once
// The two engines behind collapse_network and what they share: the stop and progress polling,
// and when each signal is last needed.

#include <cstddef>
#include <string>
#include <vector>

#include "interchange/blif_collapse.h"

namespace vrx::collapse {

using Sop = std::vector<Product>;

struct Stopped {};
struct TooLarge {
    std::string text;
};

// Stop requests and progress over the network's nodes.
class Poll {
public:
    Poll(const CollapseControl& control, std::size_t total) : control_(control), total_(total) {}
    // Reports progress; throws Stopped when a stop was requested.
    void check();
    // One more node done, then a check.
    void node_done();

private:
    const CollapseControl& control_;
    std::size_t total_;
    std::size_t done_ = 0;
};

// For every signal, the gate after which no gate reads it any more; gates.size() for the
// outputs, which are kept to the end, and for signals nothing reads.
std::vector<std::size_t> last_uses(const BlifNetwork& network);

// Whether the truth-table engine suits the network: few enough inputs, and its live tables
// and word operations within bounds.
bool truth_tables_suit(const BlifNetwork& network);

// The on-set products of each output, over the primary inputs. Both throw Stopped or TooLarge.
std::vector<Sop> collapse_by_truth_tables(const BlifNetwork& network, Poll& poll);
std::vector<Sop> collapse_by_cube_algebra(const BlifNetwork& network, Poll& poll);

// The message of a signal whose cover would need more than kBlifCollapseProducts products.
TooLarge too_many_products(const BlifNetwork& network, int signal);

}  // namespace vrx::collapse
