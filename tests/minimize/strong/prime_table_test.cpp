// The primes of small multiple-output functions by the table over all input cubes, against
// their definition checked cube by cube.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "minimize/strong/prime_table.h"

namespace vrx::wide {
namespace {

// A random cube over the layout: inputs 0, 1 or free, each output on with probability 1/2.
Cube random_cube(std::mt19937& rng, const Layout& layout, unsigned free_weight)
{
    Cube c = layout.universal(false);
    for (int i = 0; i < layout.inputs(); ++i) {
        const unsigned pick = rng() % (2 + free_weight);
        layout.set_field(c, i, pick < 2 ? pick + 1 : 3U);
    }
    for (int k = 0; k < layout.outputs(); ++k)
        layout.set_output(c, k, rng() % 2 == 0);
    return c;
}

// Input cube number t (base-3 digits: 0, 1, free) as a cube with no outputs.
Cube input_cube(const Layout& layout, int t)
{
    Cube c = layout.universal(false);
    for (int i = 0; i < layout.inputs(); ++i, t /= 3)
        layout.set_field(c, i, t % 3 == 2 ? 3U : static_cast<unsigned>(t % 3) + 1);
    return c;
}

// The primes by their definition: each input cube carries every output it lies inside of
// (every point of it lies in a cube of that output), and is prime when no larger input cube
// carries all of those.
Cubes primes_by_definition(const Layout& layout, const Cubes& cubes)
{
    const int points = 1 << layout.inputs();
    std::vector<Cube> point_outputs;
    for (int p = 0; p < points; ++p) {
        Cube outputs = layout.universal(false);
        for (const Cube& c : cubes) {
            bool inside = true;
            for (int i = 0; i < layout.inputs(); ++i)
                inside = inside && (layout.field(c, i) & (((p >> i) & 1) != 0 ? 2U : 1U)) != 0;
            for (int k = 0; inside && k < layout.outputs(); ++k)
                if (layout.has_output(c, k))
                    layout.set_output(outputs, k, true);
        }
        point_outputs.push_back(outputs);
    }
    int count = 1;
    for (int i = 0; i < layout.inputs(); ++i)
        count *= 3;
    Cubes implicants;
    for (int t = 0; t < count; ++t) {
        Cube c = input_cube(layout, t);
        for (int k = 0; k < layout.outputs(); ++k) {
            bool all = true;
            for (int p = 0; p < points && all; ++p) {
                bool inside = true;
                for (int i = 0; i < layout.inputs(); ++i)
                    inside = inside && (layout.field(c, i) & (((p >> i) & 1) != 0 ? 2U : 1U)) != 0;
                all = !inside || layout.has_output(point_outputs[static_cast<std::size_t>(p)], k);
            }
            layout.set_output(c, k, all);
        }
        if (!layout.outputs_empty(c))
            implicants.push_back(c);
    }
    Cubes primes;
    for (const Cube& c : implicants)
        if (std::none_of(implicants.begin(), implicants.end(), [&](const Cube& d) { return d != c && contains(d, c); }))
            primes.push_back(c);
    std::sort(primes.begin(), primes.end());
    return primes;
}

TEST(WidePrimeTableTest, MatchesTheDefinitionOnRandomFunctions)
{
    std::mt19937 rng(7);
    struct Shape {
        int max_inputs;
        int outputs;
    };
    // One output word, and outputs spread over two words.
    for (const Shape shape : {Shape{5, 1}, Shape{5, 3}, Shape{4, 70}}) {
        for (int trial = 0; trial < 60; ++trial) {
            const int n = static_cast<int>(rng() % static_cast<unsigned>(shape.max_inputs + 1));
            const Layout layout(n, shape.outputs);
            Cubes cubes;
            for (int r = 0, rows = 1 + static_cast<int>(rng() % 8); r < rows; ++r)
                cubes.push_back(random_cube(rng, layout, 1 + rng() % 3));
            const Cubes expected = primes_by_definition(layout, cubes);
            const std::optional<Cubes> primes = primes_by_table(layout, cubes, 1000);
            ASSERT_TRUE(primes.has_value());
            EXPECT_EQ(*primes, expected) << "inputs " << n << ", outputs " << shape.outputs << ", trial " << trial;
            // The limit: exactly as many primes are answered, one more is too many.
            if (!expected.empty()) {
                EXPECT_TRUE(primes_by_table(layout, cubes, expected.size()).has_value());
                EXPECT_FALSE(primes_by_table(layout, cubes, expected.size() - 1).has_value());
            }
        }
    }
}

// No cubes, or cubes with no outputs or an empty input, have no primes; the constant function
// of no inputs has the one empty-input cube.
TEST(WidePrimeTableTest, EmptyAndConstantFunctions)
{
    const Layout three(3, 2);
    EXPECT_EQ(primes_by_table(three, {}, 10), Cubes{});
    Cube no_outputs = three.universal(false);
    Cube empty_input = three.universal(true);
    three.set_field(empty_input, 1, 0);
    EXPECT_EQ(primes_by_table(three, {no_outputs, empty_input}, 10), Cubes{});

    const Layout none(0, 2);
    Cube one = none.universal(false);
    none.set_output(one, 1, true);
    EXPECT_EQ(primes_by_table(none, {one}, 10), Cubes{one});
}

}  // namespace
}  // namespace vrx::wide
