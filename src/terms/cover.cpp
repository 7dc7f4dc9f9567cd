#include "terms/cover.h"

#include <algorithm>
#include <array>
#include <bit>

#include "terms/bits.h"

namespace vrx {

namespace {

bool conflicts_on_literal(std::uint32_t fd, std::uint32_t fm, std::uint32_t cd, std::uint32_t cm)
{
    return (fm & cm & (fd ^ cd)) != 0;
}

std::uint32_t cofactor_data(std::uint32_t fd, std::uint32_t fm, std::uint32_t cd, std::uint32_t cm)
{
    return (fm & cm) | (fd & (cm | cd));
}

std::uint32_t cofactor_mask(std::uint32_t fm, std::uint32_t cd, std::uint32_t cm) { return fm & cd & ~cm; }

template <class CubeT>
std::uint32_t binate_variable(const BasicCover<CubeT>& f)
{
    std::array<int, 32> zeros{};
    std::array<int, 32> ones{};
    const std::uint32_t used = full_mask(f.variables);
    for (const CubeT& c : f.cubes) {
        for (std::uint32_t literals = c.mask & used; literals != 0; literals &= literals - 1) {
            const int bit = std::countr_zero(literals);
            auto& counts = ((c.data >> bit) & 1U) != 0 ? ones : zeros;
            ++counts[static_cast<std::size_t>(bit)];
        }
    }
    int best_bit = -1;
    int best_sum = 0;
    for (std::size_t bit = 0; bit < 32; ++bit) {
        if (zeros[bit] == 0 || ones[bit] == 0)
            continue;
        const int sum = zeros[bit] + ones[bit];
        if (sum > best_sum) {
            best_sum = sum;
            best_bit = static_cast<int>(bit);
        }
    }
    return best_bit < 0 ? 0 : std::uint32_t{1} << best_bit;
}

}  // namespace

Cover cover_cofactor(const Cover& f, const Cube& c)
{
    Cover result{{}, f.variables, f.outputs};
    result.cubes.reserve(f.cubes.size());
    const std::uint32_t all_outputs = full_mask(f.outputs);
    for (const Cube& cube : f.cubes) {
        if (conflicts_on_literal(cube.data, cube.mask, c.data, c.mask))
            continue;
        result.cubes.push_back(Cube{cofactor_data(cube.data, cube.mask, c.data, c.mask),
                                    cofactor_mask(cube.mask, c.data, c.mask),
                                    all_outputs & (cube.outputs | ~c.outputs)});
    }
    std::reverse(result.cubes.begin(), result.cubes.end());
    return result;
}

SingleCover cover_cofactor(const SingleCover& f, const SingleCube& c)
{
    SingleCover result{{}, f.variables, f.outputs};
    result.cubes.reserve(f.cubes.size());
    for (const SingleCube& cube : f.cubes) {
        if (conflicts_on_literal(cube.data, cube.mask, c.data, c.mask))
            continue;
        result.cubes.push_back(SingleCube{cofactor_data(cube.data, cube.mask, c.data, c.mask),
                                          cofactor_mask(cube.mask, c.data, c.mask)});
    }
    std::reverse(result.cubes.begin(), result.cubes.end());
    return result;
}

std::uint32_t select_binate_variable(const Cover& f) { return binate_variable(f); }

std::uint32_t select_binate_variable(const SingleCover& f) { return binate_variable(f); }

CoverCost cover_cost(const Cover& f)
{
    CoverCost cost;
    const std::uint32_t inputs = full_mask(f.variables);
    const std::uint32_t outputs = full_mask(f.outputs);
    for (const Cube& c : f.cubes) {
        ++cost.cubes;
        cost.literals += popcount(c.mask & inputs);
        cost.output_bits += popcount(c.outputs & outputs);
    }
    return cost;
}

void split_outputs(Cover& f)
{
    std::vector<Cube> pushed;  // in the order they are pushed at the front
    for (Cube& c : f.cubes) {
        if (c.outputs == 0)
            continue;
        const std::uint32_t lowest = c.outputs & (~c.outputs + 1);
        for (std::uint32_t rest = c.outputs & ~lowest; rest != 0; rest &= rest - 1)
            pushed.push_back(Cube{c.data, c.mask, rest & (~rest + 1)});
        c.outputs = lowest;
    }
    f.cubes.insert(f.cubes.begin(), pushed.rbegin(), pushed.rend());
}

Cover select_output(const Cover& f, int k, OutputReset reset)
{
    const bool to_one = reset == OutputReset::ToOne;
    Cover result{{}, f.variables, to_one ? 1 : f.outputs};
    if (k < 0 || k >= f.outputs)
        return result;
    const std::uint32_t bit = std::uint32_t{1} << k;
    for (auto it = f.cubes.rbegin(); it != f.cubes.rend(); ++it)
        if (it->outputs & bit)
            result.cubes.push_back(Cube{it->data, it->mask, to_one ? 1U : bit});
    return result;
}

SingleCover select_output_single(const Cover& f, int k)
{
    SingleCover result{{}, f.variables, 1};
    if (k < 0 || k >= f.outputs)
        return result;
    const std::uint32_t bit = std::uint32_t{1} << k;
    for (auto it = f.cubes.rbegin(); it != f.cubes.rend(); ++it)
        if (it->outputs & bit)
            result.cubes.push_back(SingleCube{it->data, it->mask});
    return result;
}

}  // namespace vrx
