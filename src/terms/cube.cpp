#include "terms/cube.h"

#include "terms/bits.h"
#include "terms/term_text.h"

namespace vrx {

namespace {

struct Words {
    std::uint32_t data;
    std::uint32_t mask;
};

// Position-wise intersection: don't care with x gives x, equal literals stay, different
// literals or a void give void.
Words intersect_words(std::uint32_t ad, std::uint32_t am, std::uint32_t bd, std::uint32_t bm)
{
    return {ad & bd, (am & (bd ^ (bm & ~ad))) | (ad & bm & ~am)};
}

std::uint32_t void_positions(const Words& w, int n) { return ~(w.data | w.mask) & full_mask(n); }

}  // namespace

Cube universal_cube(int n, std::uint32_t outputs) { return Cube{full_mask(n), 0, outputs}; }

SingleCube universal_single_cube(int n) { return SingleCube{full_mask(n), 0}; }

bool cube_intersect(Cube& a, const Cube& b, int n)
{
    const std::uint32_t outputs = a.outputs & b.outputs;
    const Words w = intersect_words(a.data, a.mask, b.data, b.mask);
    if (outputs == 0 || void_positions(w, n) != 0) {
        a = Cube{};
        return false;
    }
    a = Cube{w.data, w.mask, outputs};
    return true;
}

bool cube_intersect(SingleCube& a, const SingleCube& b, int n)
{
    const Words w = intersect_words(a.data, a.mask, b.data, b.mask);
    if (void_positions(w, n) != 0) {
        a = SingleCube{};
        return false;
    }
    a = SingleCube{w.data, w.mask};
    return true;
}

bool cube_contains(const Cube& a, const Cube& b, int n)
{
    Cube meet = a;
    cube_intersect(meet, b, n);
    return meet == b;
}

bool cube_contains(const SingleCube& a, const SingleCube& b, int n)
{
    SingleCube meet = a;
    cube_intersect(meet, b, n);
    return meet == b;
}

bool cube_strictly_contains(const Cube& a, const Cube& b, int n) { return a != b && cube_contains(a, b, n); }

bool cube_strictly_contains(const SingleCube& a, const SingleCube& b, int n)
{
    return a != b && cube_contains(a, b, n);
}

std::optional<Cube> cube_consensus(const Cube& a, const Cube& b, int n)
{
    const Words w = intersect_words(a.data, a.mask, b.data, b.mask);
    const std::uint32_t conflicts = void_positions(w, n);
    const std::uint32_t shared_outputs = a.outputs & b.outputs;
    const int distance = popcount(conflicts) + (shared_outputs == 0 ? 1 : 0);
    if (distance >= 2)
        return std::nullopt;

    // The conflicting position (if any) has mask 0 already; data 1 makes it don't care.
    Cube result{w.data | conflicts, w.mask, shared_outputs};
    if (shared_outputs == 0)
        result.outputs = a.outputs | b.outputs;
    return result;
}

int free_count(const Cube& c) { return popcount(c.data & ~c.mask) + 1; }

int free_count(const SingleCube& c) { return popcount(c.data & ~c.mask) + 1; }

std::string cube_text(const Cube& c, int n, int m)
{
    return input_part_text(c.data, c.mask, n) + ' ' + output_part_text(c.outputs, m);
}

}  // namespace vrx
