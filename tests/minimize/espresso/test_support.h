#pragma once
// Helpers of the Espresso tests: covers from text rows and a truth-table comparison.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "terms/bits.h"
#include "terms/cover.h"
#include "terms/term_text.h"

namespace vrx::test {

// A cover from rows "inputs outputs", e.g. {"1-0 10", "011 01"}.
inline Cover cover_of(int n, int m, const std::vector<std::string>& rows)
{
    Cover f{{}, n, m};
    for (const std::string& row : rows) {
        const auto blank = row.find(' ');
        const auto in = read_input_part(row.substr(0, blank), n);
        const auto out = read_output_part(row.substr(blank + 1), m);
        f.cubes.push_back(Cube{in->data, in->mask, out->ones});
    }
    return f;
}

inline std::vector<std::string> rows_of(const Cover& f)
{
    std::vector<std::string> rows;
    for (const Cube& c : f.cubes)
        rows.push_back(input_part_text(c.data, c.mask, f.variables) + ' ' + output_part_text(c.outputs, f.outputs));
    return rows;
}

inline bool cube_has_point(const Cube& c, std::uint32_t point) { return ((point ^ c.data) & c.mask) == 0; }

// The outputs that the cover sets at one input point.
inline std::uint32_t outputs_at(const Cover& f, std::uint32_t point)
{
    std::uint32_t outputs = 0;
    for (const Cube& c : f.cubes)
        if (cube_has_point(c, point))
            outputs |= c.outputs;
    return outputs & full_mask(f.outputs);
}

// The first input point where `result` differs from F outside D, if any.
inline std::optional<std::uint32_t> first_difference(const Cover& f, const Cover& d, const Cover& result)
{
    for (std::uint32_t point = 0; point < (std::uint32_t{1} << f.variables); ++point) {
        const std::uint32_t care = ~outputs_at(d, point) & full_mask(f.outputs);
        if (((outputs_at(f, point) ^ outputs_at(result, point)) & care) != 0)
            return point;
    }
    return std::nullopt;
}

// A result cube with an input literal that can be dropped while the cube stays inside F ∪ D
// for each of its outputs (a cube that is not prime), as its row, if any.
inline std::optional<std::string> first_droppable_literal(const Cover& f, const Cover& d, const Cover& result)
{
    for (const Cube& c : result.cubes)
        for (std::uint32_t lit = c.mask; lit != 0; lit &= lit - 1) {
            const Cube wider{c.data, c.mask & ~(lit & -lit), c.outputs};
            bool inside = true;
            for (std::uint32_t point = 0; inside && point < (std::uint32_t{1} << f.variables); ++point)
                if (cube_has_point(wider, point))
                    inside = (c.outputs & ~(outputs_at(f, point) | outputs_at(d, point))) == 0;
            if (inside)
                return input_part_text(c.data, c.mask, f.variables) + ' ' + output_part_text(c.outputs, f.outputs);
        }
    return std::nullopt;
}

}  // namespace vrx::test
