#pragma once
// Cubes and covers written as texts in the tests: input part first variable first, output part
// first function first.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "terms/cover.h"
#include "terms/term_text.h"

namespace vrx::test {

inline Cube cube(std::string_view inputs, std::string_view outputs)
{
    const auto in = read_input_part(inputs, static_cast<int>(inputs.size()));
    const auto out = read_output_part(outputs, static_cast<int>(outputs.size()));
    EXPECT_TRUE(in && out) << inputs << ' ' << outputs;
    if (!in || !out)
        return {};
    return Cube{in->data, in->mask, out->ones};
}

inline SingleCube single(std::string_view inputs)
{
    const auto in = read_input_part(inputs, static_cast<int>(inputs.size()));
    EXPECT_TRUE(in) << inputs;
    return in ? SingleCube{in->data, in->mask} : SingleCube{};
}

// Cubes given as "inputs outputs".
inline Cover cover(int n, int m, std::initializer_list<const char*> cubes)
{
    Cover f{{}, n, m};
    for (std::string_view text : cubes) {
        const auto blank = text.find(' ');
        f.cubes.push_back(cube(text.substr(0, blank), text.substr(blank + 1)));
    }
    return f;
}

inline std::vector<std::string> texts(const Cover& f)
{
    std::vector<std::string> out;
    for (const Cube& c : f.cubes)
        out.push_back(cube_text(c, f.variables, f.outputs));
    return out;
}

}  // namespace vrx::test
