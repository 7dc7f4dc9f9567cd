#include "minimize/strong/gasp.h"

#include <algorithm>

namespace vrx::wide {

Cubes pair_primes(const Layout& layout, const Cubes& cores, const Cubes& cover,
                  const std::function<bool(const Cube&)>& fits, const std::function<void(Cube&)>& expand)
{
    Cubes found;
    for (std::size_t i = 0; i < cores.size(); ++i)
        for (std::size_t j = i + 1; j < cores.size(); ++j) {
            // Cores further apart make a common cube that nearly always meets the off-set;
            // leaving them out keeps the pass to a fraction of a REDUCE.
            if (layout.input_distance(cores[i], cores[j]) > 1)
                continue;
            Cube c = cores[i];
            unite(c, cores[j]);
            if (!fits(c))
                continue;
            expand(c);
            found.push_back(std::move(c));
        }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::erase_if(found, [&](const Cube& c) { return std::find(cover.begin(), cover.end(), c) != cover.end(); });
    return found;
}

}  // namespace vrx::wide
