#include "graph/auto_layout.h"

#include "graph/auto_layout_measure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace vrx::layout {
namespace {

constexpr Size kArea{1500, 1912};

Graph random_graph(std::mt19937& rng, int boxes, int arcs) {
    Graph g;
    std::uniform_int_distribution<int> width(30, 90);
    std::uniform_int_distribution<int> pick(0, boxes - 1);
    for (int i = 0; i < boxes; ++i) g.boxes.push_back({width(rng), 30});
    for (int i = 0; i < arcs; ++i) g.arcs.push_back({pick(rng), pick(rng), {width(rng), 14}});
    return g;
}

bool segment_crosses(const Rect& r, Point a, Point b) {
    // Sampled finely enough for boxes tens of units wide.
    for (int s = 0; s <= 200; ++s) {
        const Point p{a.x + (b.x - a.x) * s / 200, a.y + (b.y - a.y) * s / 200};
        if (r.contains(p)) return true;
    }
    return false;
}

void expect_sound(const Graph& g, const Drawing& d, Size area) {
    ASSERT_EQ(d.boxes.size(), g.boxes.size());
    ASSERT_EQ(d.arcs.size(), g.arcs.size());
    ASSERT_EQ(d.labels.size(), g.arcs.size());
    const Rect all{0, 0, area.width, area.height};
    for (std::size_t i = 0; i < d.boxes.size(); ++i) {
        EXPECT_EQ(d.boxes[i].width(), g.boxes[i].width);
        EXPECT_EQ(d.boxes[i].height(), g.boxes[i].height);
        EXPECT_TRUE(all.contains(d.boxes[i])) << "box " << i;
        for (std::size_t j = i + 1; j < d.boxes.size(); ++j) EXPECT_FALSE(d.boxes[i].intersects(d.boxes[j])) << i << " " << j;
    }
    for (std::size_t a = 0; a < g.arcs.size(); ++a) {
        const auto& points = d.arcs[a];
        ASSERT_GE(points.size(), 2u);
        EXPECT_TRUE(d.boxes[static_cast<std::size_t>(g.arcs[a].from)].contains(points.front())) << "arc " << a;
        EXPECT_TRUE(d.boxes[static_cast<std::size_t>(g.arcs[a].to)].contains(points.back())) << "arc " << a;
        for (const Point& p : points) EXPECT_TRUE(all.contains(p)) << "arc " << a;
        EXPECT_EQ(d.labels[a].width(), g.arcs[a].label.width);
    }
}

TEST(AutoLayout, RandomGraphsAreSoundAndDeterministic) {
    std::mt19937 rng(11);
    for (int round = 0; round < 60; ++round) {
        const int boxes = std::uniform_int_distribution<int>(1, 40)(rng);
        const Graph g = random_graph(rng, boxes, boxes * 3);
        const Drawing d = auto_layout(g, kArea);
        EXPECT_TRUE(d.fits);
        expect_sound(g, d, kArea);
        const Drawing again = auto_layout(g, kArea);
        EXPECT_EQ(again.boxes, d.boxes);
        EXPECT_EQ(again.arcs, d.arcs);
        EXPECT_EQ(again.labels, d.labels);
    }
}

TEST(AutoLayout, ManyBoxesWrapIntoRowsAndStillFit) {
    Graph g;
    for (int i = 0; i < 256; ++i) g.boxes.push_back({60, 30});
    for (int i = 1; i < 256; ++i) g.arcs.push_back({0, i, {20, 14}});  // one very wide layer
    const Drawing d = auto_layout(g, kArea);
    EXPECT_TRUE(d.fits);
    expect_sound(g, d, kArea);
}

TEST(AutoLayout, ArcsBendAroundBoxesInTheirWay) {
    // A chain stands in one column; the arc back from its end must not run through the middle.
    Graph g;
    for (int i = 0; i < 4; ++i) g.boxes.push_back({50, 30});
    g.arcs = {{0, 1, {20, 14}}, {1, 2, {20, 14}}, {2, 3, {20, 14}}, {3, 0, {20, 14}}};
    const Drawing d = auto_layout(g, kArea);
    expect_sound(g, d, kArea);
    for (std::size_t a = 0; a < g.arcs.size(); ++a)
        for (std::size_t b = 0; b < g.boxes.size(); ++b) {
            if (static_cast<int>(b) == g.arcs[a].from || static_cast<int>(b) == g.arcs[a].to) continue;
            for (std::size_t i = 0; i + 1 < d.arcs[a].size(); ++i)
                EXPECT_FALSE(segment_crosses(d.boxes[b], d.arcs[a][i], d.arcs[a][i + 1])) << "arc " << a << " box " << b;
        }
    // Labels stand clear of the boxes and of each other.
    for (std::size_t a = 0; a < g.arcs.size(); ++a) {
        for (const Rect& box : d.boxes) EXPECT_FALSE(d.labels[a].intersects(box)) << "label " << a;
        for (std::size_t b = a + 1; b < g.arcs.size(); ++b) EXPECT_FALSE(d.labels[a].intersects(d.labels[b]));
    }
}

TEST(AutoLayout, ParallelArcsAndSelfLoopsAreKeptApart) {
    Graph g;
    g.boxes = {{50, 30}, {50, 30}};
    g.arcs = {{0, 1, {20, 14}}, {1, 0, {20, 14}}, {0, 1, {20, 14}}, {0, 0, {20, 14}}, {0, 0, {20, 14}}, {1, 1, {20, 14}}};
    const Drawing d = auto_layout(g, kArea);
    expect_sound(g, d, kArea);
    for (std::size_t a = 0; a < g.arcs.size(); ++a)
        for (std::size_t b = a + 1; b < g.arcs.size(); ++b) {
            // Different middles: no two arcs share their course.
            const Point ma = d.arcs[a][d.arcs[a].size() / 2];
            const Point mb = d.arcs[b][d.arcs[b].size() / 2];
            EXPECT_GT(std::abs(ma.x - mb.x) + std::abs(ma.y - mb.y), 10) << a << " " << b;
            EXPECT_FALSE(d.labels[a].intersects(d.labels[b])) << a << " " << b;
        }
    // A self-loop leaves and enters its own box and stands outside it in between.
    const auto& loop = d.arcs[3];
    ASSERT_EQ(loop.size(), 4u);
    EXPECT_FALSE(d.boxes[0].contains(loop[1]));
    EXPECT_FALSE(d.boxes[0].contains(loop[2]));
}

TEST(AutoLayout, RingIsDrawnWithoutCrossingsOrLongJumps) {
    // In layers a ring is one chain and the arc back to its start runs its whole length.
    Graph g;
    const int n = 10;
    for (int i = 0; i < n; ++i) g.boxes.push_back({60, 32});
    for (int i = 0; i < n; ++i) g.arcs.push_back({i, (i + 1) % n, {50, 16}});
    const Drawing d = auto_layout(g, kArea);
    expect_sound(g, d, kArea);
    const LayoutMeasure m = measure_layout(g, d);
    EXPECT_EQ(m.crossings, 0);
    EXPECT_EQ(m.labelOverlaps, 0);
    double longest = 0;
    double shortest = 1e9;
    for (const Arc& arc : g.arcs) {
        const Point a = d.boxes[static_cast<std::size_t>(arc.from)].centre();
        const Point b = d.boxes[static_cast<std::size_t>(arc.to)].centre();
        longest = std::max(longest, std::hypot(a.x - b.x, a.y - b.y));
        shortest = std::min(shortest, std::hypot(a.x - b.x, a.y - b.y));
    }
    EXPECT_LT(longest, 2.5 * shortest);
}

TEST(AutoLayout, BoxesWithManyMutualArcsStandTogether) {
    // Two cliques of five joined by a single arc, numbered so that the layers mix them.
    Graph g;
    for (int i = 0; i < 10; ++i) g.boxes.push_back({60, 32});
    g.arcs.push_back({0, 1, {30, 16}});
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j)
                if (i != j) g.arcs.push_back({2 * i + c, 2 * j + c, {30, 16}});
    const Drawing d = auto_layout(g, kArea);
    expect_sound(g, d, kArea);
    auto distance = [&](int a, int b) {
        const Point p = d.boxes[static_cast<std::size_t>(a)].centre();
        const Point q = d.boxes[static_cast<std::size_t>(b)].centre();
        return std::hypot(p.x - q.x, p.y - q.y);
    };
    double sumWithin = 0;
    double sumAcross = 0;
    for (int a = 0; a < 10; ++a)
        for (int b = a + 1; b < 10; ++b) (a % 2 == b % 2 ? sumWithin : sumAcross) += distance(a, b);
    EXPECT_LT(sumWithin / 20, sumAcross / 25);
}

TEST(AutoLayout, SelfLoopTakesTheSideWithFewestArcEnds) {
    std::mt19937 rng(5);
    for (int round = 0; round < 20; ++round) {
        const int boxes = std::uniform_int_distribution<int>(4, 30)(rng);
        const Graph g = random_graph(rng, boxes, boxes * 3);
        const Drawing d = auto_layout(g, kArea);
        for (int b = 0; b < boxes; ++b) {
            const Rect& box = d.boxes[static_cast<std::size_t>(b)];
            auto side = [&](Point p) {  // the nearest edge: top, bottom, right, left
                const int distance[] = {p.y - box.top, box.bottom - 1 - p.y, box.right - 1 - p.x, p.x - box.left};
                return static_cast<int>(std::min_element(std::begin(distance), std::end(distance)) - std::begin(distance));
            };
            int ends[4] = {};
            int loops = 0;
            int loopSide = 0;
            for (std::size_t a = 0; a < g.arcs.size(); ++a) {
                const Arc& arc = g.arcs[a];
                if (arc.from == b && arc.to == b) {
                    ++loops;
                    loopSide = side(d.arcs[a].front());
                    continue;
                }
                if (arc.from == b) ++ends[side(d.arcs[a].front())];
                if (arc.to == b) ++ends[side(d.arcs[a].back())];
            }
            if (loops != 1) continue;
            for (int count : ends) EXPECT_LE(ends[loopSide], count) << "round " << round << " box " << b;
        }
    }
}

}  // namespace
}  // namespace vrx::layout
