#include "interchange/blif_collapse.h"

#include <algorithm>
#include <new>

#include "base/prompter.h"
#include "base/stop_flag.h"
#include "interchange/collapse_engines.h"
#include "minimize/espresso/espresso.h"
#include "terms/bits.h"
#include "terms/cover.h"

namespace vrx {

namespace collapse {

void Poll::check() {
    // Reported at every check, not only per node: a window that shows it keeps taking events
    // (its stop key among them) while one large node is worked on.
    if (control_.progress) control_.progress(done_, total_);
    if (control_.stop && control_.stop->take()) throw Stopped{};
}

void Poll::node_done() {
    ++done_;
    check();
}

std::vector<std::size_t> last_uses(const BlifNetwork& network) {
    const std::size_t signals = static_cast<std::size_t>(network.inputs) + network.gates.size();
    std::vector<std::size_t> last(signals, network.gates.size());
    std::vector<bool> read(signals, false);
    for (std::size_t g = 0; g < network.gates.size(); ++g)
        for (int fanin : network.gates[g].fanins) {
            last[static_cast<std::size_t>(fanin)] = g;
            read[static_cast<std::size_t>(fanin)] = true;
        }
    for (std::size_t s = 0; s < signals; ++s)
        if (!read[s]) last[s] = network.gates.size();
    for (int output : network.outputs) last[static_cast<std::size_t>(output)] = network.gates.size();
    return last;
}

bool truth_tables_suit(const BlifNetwork& network) {
    if (network.inputs > kBlifTruthTableInputs) return false;
    const std::size_t words = network.inputs > 6 ? std::size_t{1} << (network.inputs - 6) : 1;
    // The most tables alive at once: the inputs, then every gate from its evaluation to its last reader.
    const std::vector<std::size_t> last = last_uses(network);
    std::vector<std::size_t> ending(network.gates.size() + 1, 0);
    for (std::size_t s = 0; s < last.size(); ++s) ++ending[last[s]];
    std::size_t live = static_cast<std::size_t>(network.inputs);
    std::size_t peak = live;
    std::size_t literals = 0;
    for (std::size_t g = 0; g < network.gates.size(); ++g) {
        peak = std::max(peak, ++live);
        live -= ending[g];
        for (const std::string& row : network.gates[g].rows) literals += row.size() + 1;
    }
    return peak * words * sizeof(std::uint64_t) <= kBlifTruthTableBytes && literals * words <= kBlifTruthTableWork;
}

TooLarge too_many_products(const BlifNetwork& network, int signal) {
    return TooLarge{"signal '" + network.names[static_cast<std::size_t>(signal)] + "' needs more than " +
                    std::to_string(kBlifCollapseProducts) + " products over the inputs; the model is too large to collapse into a PLA table"};
}

namespace {

// Covers composed by cube algebra are free of contained cubes but far from small (a benchmark
// of 1,206 products comes back as 14,932): Espresso II makes them compact, sharing products
// between outputs. Truth-table covers are irredundant already and are left as they are.
std::vector<Sop> minimized(std::vector<Sop> covers, int n, StopFlag* stop) {
    Cover f{{}, n, static_cast<int>(covers.size())};
    for (std::size_t o = 0; o < covers.size(); ++o)
        for (const Product& p : covers[o])  // '-' is data 1 in a cube
            f.cubes.push_back(Cube{p.ones | (full_mask(n) & ~p.care), p.care, std::uint32_t{1} << o});
    if (f.cubes.empty() || f.cubes.size() > kBlifEspressoProducts) return covers;
    Cover d{{}, n, f.outputs};
    StopFlag own;
    SilentPrompter quiet;
    // False after a stop request (which it took) or, rarely, an allocation failure.
    if (!espresso_II(f, d, EspressoRoutine::MultipleOutput, stop ? *stop : own, quiet, EspressoChecker::Skip))
        throw Stopped{};
    for (Sop& cover : covers) cover.clear();
    for (const Cube& c : f.cubes)
        for (std::size_t o = 0; o < covers.size(); ++o)
            if ((c.outputs >> o) & 1U) covers[o].push_back(Product{.care = c.mask, .ones = c.data & c.mask});
    return covers;
}

}  // namespace

}  // namespace collapse

CollapseResult collapse_network(const BlifNetwork& network, const CollapseControl& control) {
    collapse::Poll poll(control, network.gates.size() + network.outputs.size());
    try {
        if (collapse::truth_tables_suit(network)) return {collapse::collapse_by_truth_tables(network, poll), false, {}};
        std::vector<collapse::Sop> covers = collapse::collapse_by_cube_algebra(network, poll);
        return {collapse::minimized(std::move(covers), network.inputs, control.stop), false, {}};
    } catch (const collapse::Stopped&) {
        return {std::nullopt, true, {}};
    } catch (const collapse::TooLarge& large) {
        return {std::nullopt, false, large.text};
    } catch (const std::bad_alloc&) {
        return {std::nullopt, false, "there is not enough memory to collapse the model into a PLA table"};
    }
}

}  // namespace vrx
