// The exchanges that lighten a cover of a covering problem.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "minimize/minimum_cover.h"

namespace vrx {
namespace {

long weight_of(const CoverProblem& problem, const std::vector<int>& columns)
{
    long weight = 0;
    for (int c : columns)
        weight += problem.weights[static_cast<std::size_t>(c)];
    return weight;
}

// Whether the columns, `without` left out, hold a column of every row.
bool covers(const CoverProblem& problem, const std::vector<int>& columns, int without = -1)
{
    return std::all_of(problem.rows.begin(), problem.rows.end(), [&](const std::vector<int>& row) {
        return std::any_of(row.begin(), row.end(), [&](int c) {
            return c != without && std::find(columns.begin(), columns.end(), c) != columns.end();
        });
    });
}

// Exchanges that need one, two or no columns given up at a time (columns A..D are 0..3).
TEST(LighterCoverTest, ExchangesOneOrTwoColumns)
{
    struct Case {
        const char* name;
        std::vector<long> weights;
        std::vector<std::vector<int>> rows;
        std::vector<int> start;
        std::vector<int> expected;
    };
    const Case cases[] = {
        // B alone covers what A and C cover: they leave, the heavier first.
        {"redundant", {5, 4, 5}, {{0, 1}, {1, 2}}, {0, 1, 2}, {1}},
        // C, lighter, holds the one row A alone covers.
        {"single", {5, 5, 3}, {{0, 2}, {0, 1}, {1}}, {0, 1}, {1, 2}},
        // A and B (sharing a row) each cover two rows no single lighter column holds; C and D
        // together are lighter than both.
        {"pair", {5, 5, 4, 4}, {{0, 2}, {1, 2}, {0, 3}, {1, 3}, {0, 1, 2}}, {0, 1}, {2, 3}},
        // As above but C and D weigh as much as A and B: nothing changes.
        {"no gain", {4, 4, 4, 4}, {{0, 2}, {1, 2}, {0, 3}, {1, 3}, {0, 1, 2}}, {0, 1}, {0, 1}},
        // A and B give way to C alone.
        {"pair for one", {5, 5, 6}, {{0, 2}, {1, 2}, {0, 1, 2}}, {0, 1}, {2}},
    };
    for (const Case& c : cases) {
        CoverProblem problem{c.weights, c.rows};
        EXPECT_EQ(lighter_cover(problem, c.start), c.expected) << c.name;
    }
}

// Random problems from a random cover: the answer still covers every row, is no heavier, is
// ascending, and no column of it can leave.
TEST(LighterCoverTest, RandomCoversStayCoversAndGetNoHeavier)
{
    std::mt19937 rng(11);
    for (int trial = 0; trial < 200; ++trial) {
        const int columns = 5 + static_cast<int>(rng() % 30);
        CoverProblem problem;
        for (int c = 0; c < columns; ++c)
            problem.weights.push_back(100 + static_cast<long>(rng() % 9));
        for (int r = 0, rows = 5 + static_cast<int>(rng() % 40); r < rows; ++r) {
            std::vector<int> row;
            for (int c = 0; c < columns; ++c)
                if (rng() % 5 == 0)
                    row.push_back(c);
            if (row.empty())
                row.push_back(static_cast<int>(rng() % static_cast<unsigned>(columns)));
            problem.rows.push_back(row);
        }
        std::vector<int> start;
        for (const std::vector<int>& row : problem.rows)
            start.push_back(row[rng() % row.size()]);
        const std::vector<int> lighter = lighter_cover(problem, start);
        std::sort(start.begin(), start.end());
        start.erase(std::unique(start.begin(), start.end()), start.end());
        EXPECT_TRUE(std::is_sorted(lighter.begin(), lighter.end())) << "trial " << trial;
        EXPECT_TRUE(covers(problem, lighter)) << "trial " << trial;
        EXPECT_LE(weight_of(problem, lighter), weight_of(problem, start)) << "trial " << trial;
        for (int c : lighter)
            EXPECT_FALSE(covers(problem, lighter, c)) << "trial " << trial << " column " << c;
    }
}

}  // namespace
}  // namespace vrx
