#include "terms/term_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "terms/i_array.h"

namespace vrx {
namespace {

std::vector<std::uint32_t> data_of(const TermList& list)
{
    std::vector<std::uint32_t> out;
    for (const ChartTerm& t : list)
        out.push_back(t.data);
    return out;
}

TEST(TermList, EnteringPutsTermsAtTheFrontAppendAtTheEnd)
{
    TermList list;
    for (std::uint32_t v : {0U, 1U, 2U})
        list.enter(minterm(v, 3));
    list.append(minterm(7, 3));
    EXPECT_EQ(data_of(list), (std::vector<std::uint32_t>{2, 1, 0, 7}));
}

TEST(TermList, InsertAfterLinksDirectlyBehindAndUnlinkReturnsTheFollower)
{
    TermList list;
    for (std::uint32_t v : {3U, 2U, 1U})
        list.enter(minterm(v, 3));  // 1 2 3
    auto first = list.begin();
    auto inserted = list.insert_after(first, minterm(5, 3));
    EXPECT_EQ(data_of(list), (std::vector<std::uint32_t>{1, 5, 2, 3}));
    EXPECT_EQ(std::next(first), inserted);

    auto after = list.unlink(inserted);
    EXPECT_EQ(after->data, 2U);
    EXPECT_EQ(data_of(list), (std::vector<std::uint32_t>{1, 2, 3}));
    EXPECT_EQ(first->data, 1U);  // untouched terms keep their place
}

TEST(TermList, MoveToBackTakesTheTermOutOfItsList)
{
    TermList primes;
    TermList solution;
    for (std::uint32_t v : {3U, 2U, 1U})
        primes.enter(minterm(v, 3));
    solution.enter(minterm(6, 3));
    auto moved = solution.move_to_back(primes, std::next(primes.begin()));
    EXPECT_EQ(moved->data, 2U);
    EXPECT_EQ(data_of(primes), (std::vector<std::uint32_t>{1, 3}));
    EXPECT_EQ(data_of(solution), (std::vector<std::uint32_t>{6, 2}));
}

TEST(TermList, ConsensusWalkKeepsIteratorsValid)
{
    // Walk forwards, look backwards, insert behind the current term and unlink earlier ones:
    // the pattern of the iterated consensus.
    TermList list;
    for (const char* text : {"110", "111", "0-1"})
        list.append(*parse_term(text, 3));
    for (auto t = list.begin(); t != list.end(); ++t) {
        for (auto u = t; u != list.begin();) {
            --u;
            if (term_contains(*t, *u)) {
                u = list.unlink(u);
                continue;
            }
            if (auto c = term_consensus(*t, *u)) {
                const bool known = std::any_of(list.begin(), list.end(),
                                               [&](const ChartTerm& x) { return term_contains(x, *c); });
                if (!known)
                    list.insert_after(t, *c);
            }
        }
    }
    std::vector<std::string> texts;
    for (const ChartTerm& t : list)
        texts.push_back(term_text(t, 3));
    EXPECT_EQ(texts, (std::vector<std::string>{"11-", "0-1", "-11"}));
}

TEST(IArray, HoldsThreeIndependentListsPerFunction)
{
    iArray lists(2);
    EXPECT_EQ(lists.functions(), 2);
    lists.list(1, TermListKind::Zero).enter(minterm(4, 3));
    lists.list(0, TermListKind::DontCare).enter(minterm(5, 3));
    EXPECT_TRUE(lists.list(0, TermListKind::One).empty());
    EXPECT_TRUE(lists.list(0, TermListKind::Zero).empty());
    EXPECT_EQ(lists.list(1, TermListKind::Zero).size(), 1U);
    EXPECT_EQ(lists.list(0, TermListKind::DontCare).begin()->data, 5U);

    lists.reset(40);
    EXPECT_EQ(lists.functions(), iArray::max_functions);
    EXPECT_TRUE(lists.list(1, TermListKind::Zero).empty());
}

}  // namespace
}  // namespace vrx
