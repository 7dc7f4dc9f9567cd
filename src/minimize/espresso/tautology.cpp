/*
 * Decides whether cubes cover the whole input space for each wanted output, and reduces the
 * question whether a cube is covered to that one. append_cofactor() restricts the other cubes to
 * the tested cube, and the recursive test then tries cheap verdicts before splitting on a variable
 * that appears in both polarities. Both halves must pass. The recursion shares one buffer as a
 * stack, so slices are addressed by index.
 */
#include "minimize/espresso/tautology.h"

#include <algorithm>
#include <array>
#include <bit>

#include "minimize/espresso/cube_math.h"
#include "terms/bits.h"

namespace vrx {

namespace {

// Works on a slice [begin, end) of one growing buffer: the cofactors of each split are
// appended behind the slice and dropped again on return, so a whole test allocates once.
class TautologyTest {
public:
    TautologyTest(std::vector<Cube>& buffer, int n) : buf_(buffer), n_(n), inputs_(full_mask(n)) {}

    bool run(std::size_t begin, std::size_t end, std::uint32_t outputs)
    {
        std::uint32_t universal_outputs = 0;
        std::uint32_t any_outputs = 0;
        std::uint32_t all_one = inputs_;
        std::uint32_t all_zero = inputs_;
        for (std::size_t i = begin; i < end; ++i) {
            const Cube& c = buf_[i];
            const std::uint32_t literals = c.mask & inputs_;
            if (literals == 0)
                universal_outputs |= c.outputs;
            any_outputs |= c.outputs;
            all_one &= literals & c.data;
            all_zero &= literals & ~c.data;
        }
        if ((universal_outputs & outputs) == outputs)
            return true;
        // A variable with the same literal in each cube leaves the other half of the space bare.
        // An empty slice also fails here, since no cube adds to any_outputs.
        if ((all_one | all_zero) != 0 || (any_outputs & outputs) != outputs)
            return false;
        if (too_few_minterms(begin, end, outputs & ~universal_outputs))
            return false;

        const std::uint32_t x = binate_variable(begin, end);
        if (x == 0)
            return false;  // unate, and some output has no universal cube
        return half_is_tautology(begin, end, outputs, x, x) && half_is_tautology(begin, end, outputs, 0, x);
    }

private:
    bool half_is_tautology(std::size_t begin, std::size_t end, std::uint32_t outputs, std::uint32_t value,
                           std::uint32_t x)
    {
        const std::size_t top = buf_.size();
        for (std::size_t i = begin; i < end; ++i) {
            // Copied, because push_back may move the buffer.
            const Cube c = buf_[i];
            if ((c.mask & x) != 0 && (c.data & x) != value)
                continue;
            // Freeing x in the kept cubes means that deeper levels cannot split on it again.
            buf_.push_back(Cube{c.data | x, c.mask & ~x, c.outputs});
        }
        const bool result = run(top, buf_.size(), outputs);
        buf_.resize(top);
        return result;
    }

    // Overlaps count twice, so a sum below 2^n proves a missing point of that output.
    bool too_few_minterms(std::size_t begin, std::size_t end, std::uint32_t outputs) const
    {
        if (outputs == 0)
            return false;
        // With n = 3, a cube with one literal and a cube with two hold at most 4 + 2 = 6 of the 8
        // points, so one is missing. Capping each sum at 2^n keeps it from overflowing.
        const std::uint64_t space = std::uint64_t{1} << n_;
        std::array<std::uint64_t, 32> sums{};
        for (std::size_t i = begin; i < end; ++i) {
            const Cube& c = buf_[i];
            const std::uint64_t size = std::uint64_t{1} << (n_ - espresso_detail::bit_count(c.mask & inputs_));
            for (std::uint32_t o = c.outputs & outputs; o != 0; o &= o - 1) {
                auto& sum = sums[static_cast<std::size_t>(std::countr_zero(o))];
                sum = std::min(space, sum + size);
            }
        }
        for (std::uint32_t o = outputs; o != 0; o &= o - 1)
            if (sums[static_cast<std::size_t>(std::countr_zero(o))] < space)
                return true;
        return false;
    }

    std::uint32_t binate_variable(std::size_t begin, std::size_t end) const
    {
        return espresso_detail::binate_variable(std::span<const Cube>(buf_).subspan(begin, end - begin), n_);
    }

    std::vector<Cube>& buf_;
    int n_;
    std::uint32_t inputs_;
};

}  // namespace

bool is_cover_tautology(std::span<const Cube> cubes, int n, std::uint32_t outputs)
{
    if (outputs == 0)
        return true;
    std::vector<Cube> buffer;
    buffer.reserve(cubes.size() * 4 + 16);
    buffer.assign(cubes.begin(), cubes.end());
    TautologyTest test(buffer, n);
    return test.run(0, cubes.size(), outputs);
}

void append_cofactor(std::vector<Cube>& out, std::span<const Cube> cubes, const Cube& c)
{
    for (const Cube& f : cubes) {
        const std::uint32_t shared = f.outputs & c.outputs;
        if (shared == 0 || (f.mask & c.mask & (f.data ^ c.data)) != 0)
            continue;
        // Positions where c has a literal become free, and the others keep the code of f. With c
        // as data 11, mask 01 and f as data 01, mask 11, the result is data 01, mask 10: only the
        // literal at bit 1 remains.
        out.push_back(Cube{(f.mask & c.mask) | (f.data & (c.mask | c.data)), f.mask & c.data & ~c.mask, shared});
    }
}

// The cube is covered exactly when the parts, cofactored by it, are true everywhere for its
// outputs. A cube without outputs counts as covered.
bool cube_is_covered(const Cube& c, std::initializer_list<std::span<const Cube>> parts, int n)
{
    std::vector<Cube> buffer;
    for (std::span<const Cube> part : parts)
        append_cofactor(buffer, part, c);
    const std::size_t size = buffer.size();
    buffer.reserve(size * 4 + 16);
    TautologyTest test(buffer, n);
    return test.run(0, size, c.outputs);
}

}  // namespace vrx
