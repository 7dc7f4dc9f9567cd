// The cube-algebra engine of collapse_network, for networks too wide for truth tables: each
// signal's on-set and off-set as covers over the primary inputs, made when first needed. A
// row of a gate is the product of its literals' covers, the gate the union of its rows; the
// other polarity is the complement, by the strong Espresso's unate recursion.

#include <algorithm>
#include <bit>
#include <optional>

#include "interchange/collapse_engines.h"
#include "minimize/strong/unate.h"

namespace vrx::collapse {

namespace {

bool contains(const Product& a, const Product& b) {
    return (a.care & ~b.care) == 0 && ((a.ones ^ b.ones) & a.care) == 0;
}

class CubeAlgebra {
public:
    CubeAlgebra(const BlifNetwork& network, Poll& poll)
        : network_(network), poll_(poll), layout_(network.inputs, 1),
          covers_(static_cast<std::size_t>(network.inputs) + network.gates.size()) {
        for (int i = 0; i < network.inputs; ++i) {
            const std::uint32_t bit = std::uint32_t{1} << (network.inputs - 1 - i);
            covers_[static_cast<std::size_t>(i)] = {Sop{Product{.care = bit, .ones = 0}}, Sop{Product{.care = bit, .ones = bit}}};
        }
    }

    std::vector<Sop> run() {
        const std::vector<std::size_t> last = last_uses(network_);
        for (std::size_t g = 0; g < network_.gates.size(); ++g) {
            const BlifGate& gate = network_.gates[g];
            const int signal = network_.inputs + static_cast<int>(g);
            Sop rows = union_of_rows(gate, signal);
            Polarities& covers = covers_[static_cast<std::size_t>(signal)];
            (gate.on_set ? covers.ones : covers.zeros) = std::move(rows);
            for (int fanin : gate.fanins)
                if (last[static_cast<std::size_t>(fanin)] == g) covers_[static_cast<std::size_t>(fanin)] = {};
            poll_.node_done();
        }
        std::vector<Sop> result;
        for (int output : network_.outputs) {
            result.push_back(cover(output, true));
            poll_.node_done();
        }
        return result;
    }

private:
    struct Polarities {
        std::optional<Sop> zeros;
        std::optional<Sop> ones;
    };

    // The products where the signal has the value; the complement of the other polarity the
    // first time it is asked for.
    const Sop& cover(int signal, bool value) {
        Polarities& covers = covers_[static_cast<std::size_t>(signal)];
        std::optional<Sop>& wanted = value ? covers.ones : covers.zeros;
        if (!wanted) wanted = complement(*(value ? covers.zeros : covers.ones), signal);
        return *wanted;
    }

    Sop union_of_rows(const BlifGate& gate, int signal) {
        Sop all;
        for (const std::string& row : gate.rows) {
            Sop term{Product{}};
            for (std::size_t i = 0; i < row.size() && !term.empty(); ++i)
                if (row[i] != '-') term = product(term, cover(gate.fanins[i], row[i] == '1'), signal);
            all.insert(all.end(), term.begin(), term.end());
            if (all.size() > 4 * kBlifCollapseProducts) limit(all, signal);
        }
        limit(all, signal);
        return all;
    }

    Sop product(const Sop& a, const Sop& b, int signal) {
        Sop result;
        for (const Product& x : a) {
            spend(b.size(), signal);
            for (const Product& y : b) {
                if (((x.ones ^ y.ones) & x.care & y.care) != 0) continue;
                result.push_back(Product{.care = x.care | y.care, .ones = x.ones | y.ones});
                if (result.size() > 4 * kBlifCollapseProducts) limit(result, signal);
            }
        }
        limit(result, signal);
        return result;
    }

    // The cover without repeated cubes and cubes inside another; refused when still too large.
    void limit(Sop& f, int signal) {
        std::sort(f.begin(), f.end(), [](const Product& a, const Product& b) {
            const int la = std::popcount(a.care);
            const int lb = std::popcount(b.care);
            return la != lb ? la < lb : a.care != b.care ? a.care < b.care : a.ones < b.ones;
        });
        f.erase(std::unique(f.begin(), f.end()), f.end());
        Sop kept;
        kept.reserve(f.size());
        std::size_t fewer = 0;  // the kept cubes with fewer literals than c
        for (const Product& c : f) {
            // Only a cube of fewer literals, hence one kept before, can contain it: cubes of as
            // many literals are told apart by their repeats being gone.
            while (fewer < kept.size() && std::popcount(kept[fewer].care) < std::popcount(c.care)) ++fewer;
            std::size_t compared = 0;
            const bool inside = std::any_of(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(fewer), [&](const Product& k) {
                ++compared;
                return contains(k, c);
            });
            spend(compared, signal);
            if (!inside) kept.push_back(c);
        }
        f = std::move(kept);
        if (f.size() > kBlifCollapseProducts) throw too_many_products(network_, signal);
    }

    // Counts cube operations against kBlifCubeAlgebraWork, polling now and then.
    void spend(std::size_t operations, int signal) {
        work_ += operations;
        if (work_ > kBlifCubeAlgebraWork)
            throw TooLarge{"collapsing signal '" + network_.names[static_cast<std::size_t>(signal)] +
                           "' takes too long; the model is too large to collapse into a PLA table"};
        if (work_ - polled_ >= 65536) {
            polled_ = work_;
            poll_.check();
        }
    }

    Sop complement(const Sop& f, int signal) {
        const int n = network_.inputs;
        wide::Cubes cubes;
        cubes.reserve(f.size());
        for (const Product& c : f) {
            wide::Cube cube = layout_.universal(false);
            for (int i = 0; i < n; ++i) {
                const std::uint32_t bit = std::uint32_t{1} << (n - 1 - i);
                if ((c.care & bit) != 0) layout_.set_field(cube, i, (c.ones & bit) != 0 ? 2U : 1U);
            }
            cubes.push_back(std::move(cube));
        }
        poll_.check();
        const std::optional<wide::Cubes> made = wide::complement(layout_, cubes, 4 * kBlifCollapseProducts);
        if (!made) throw too_many_products(network_, signal);
        Sop result;
        result.reserve(made->size());
        for (const wide::Cube& cube : *made) {
            if (layout_.inputs_empty(cube)) continue;
            Product c;
            for (int i = 0; i < n; ++i) {
                const unsigned field = layout_.field(cube, i);
                const std::uint32_t bit = std::uint32_t{1} << (n - 1 - i);
                if (field == 3) continue;
                c.care |= bit;
                if (field == 2) c.ones |= bit;
            }
            result.push_back(c);
        }
        limit(result, signal);
        return result;
    }

    const BlifNetwork& network_;
    Poll& poll_;
    wide::Layout layout_;
    std::vector<Polarities> covers_;
    std::size_t work_ = 0;
    std::size_t polled_ = 0;
};

}  // namespace

std::vector<Sop> collapse_by_cube_algebra(const BlifNetwork& network, Poll& poll) {
    return CubeAlgebra(network, poll).run();
}

}  // namespace vrx::collapse
