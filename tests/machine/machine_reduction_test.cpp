// The exact reduction of machine models, checked on the KISS2 it writes by an independent
// stepper: from the reset states on, every output the source specifies comes alike and every
// next state it names is named.

#include "machine/machine_reduction.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "../sequential/kiss2_stepper.h"
#include "../sequential/table_fixture.h"
#include "machine/machine_sources.h"

namespace vrx {
namespace {

::testing::AssertionResult realizes(const test::Kiss2Machine& reduced, const test::Kiss2Machine& source) {
    // Walks the pairs of source and reduced states that one input sequence can reach together,
    // breadth first from the two first states. A pair is queued once, so the walk ends after at
    // most the product of both state counts.
    const std::string start_source = source.states().front(), start_reduced = reduced.states().front();
    std::set<std::pair<std::string, std::string>> seen{{start_source, start_reduced}};
    std::deque<std::pair<std::string, std::string>> queue{{start_source, start_reduced}};
    while (!queue.empty()) {
        const auto [s, r] = queue.front();
        queue.pop_front();
        // Tries every input combination, 2^inputs per pair, so this suits machines with few
        // inputs; the shift needs fewer than 32.
        for (std::uint32_t x = 0; x < (1u << source.inputs); ++x) {
            const std::string in = test::combination_of(x, source.inputs);
            const auto want = source.step(s, in);
            const auto got = reduced.step(r, in);
            if (got.conflict) return ::testing::AssertionFailure() << r << " conflicts on " << in;
            // A dash in the source leaves the output free, so the reduced machine may give
            // anything there. A specified 0 or 1 must come back exactly, and a dash in its place
            // is a failure.
            for (std::size_t o = 0; o < want.outputs.size(); ++o)
                if (want.outputs[o] != '-' && want.outputs[o] != got.outputs[o])
                    return ::testing::AssertionFailure() << s << "/" << r << " on " << in << ": " << got.outputs;
            // The check runs one way: where the source names no next state, the reduced machine
            // may go anywhere and the pair is not followed.
            if (want.next.empty()) continue;
            if (got.next.empty()) return ::testing::AssertionFailure() << r << " has no next state on " << in;
            if (seen.insert({want.next, got.next}).second) queue.push_back({want.next, got.next});
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(MachineReduction, KISS2MachinesReachTheirMinimumAndRealizeTheirSources) {
    struct Case {
        const char* file;
        std::size_t minimum;
    };
    // The reset line names B although A is listed first, so the order of the lines alone does not
    // give the start. Two states are the minimum: on 01, A puts out 1 and B puts out 0, so they
    // cannot merge.
    const std::string overlapping = ".i 2\n.o 1\n.r B\n0- A B 1\n1- A A 0\n-0 B A 1\n-1 B B 0\n";
    for (const Case& c : {Case{"overlapping", 2}, Case{"lion9", 4}, Case{"train11", 4}, Case{"ex2", 5},
                          Case{"tbk", 16}, Case{"bbsse", 13}}) {
        SCOPED_TRACE(c.file);
        const std::string text = std::string(c.file) == "overlapping"
                                     ? overlapping
                                     : test::read_file(std::string(VRX_TEST_DATA "/sequential/") + c.file + ".kiss2");
        Kiss2Machine read = read_kiss2_machine(text, "m");
        ASSERT_TRUE(read.machine) << read.error;
        MachineReduction reduced = ReduceMachineExactly(*read.machine, nullptr);
        ASSERT_TRUE(reduced.done) << reduced.error;
        EXPECT_EQ(reduced.machine.states.size(), c.minimum);
        // Cubes are made disjoint before writing, as realizes fails on any input for which the
        // stepper reports a conflict.
        make_transitions_disjoint(reduced.machine);
        const std::string written = write_kiss2_machine(reduced.machine);
        const test::Kiss2Machine source = test::parse_kiss2_machine(text);
        const test::Kiss2Machine result = test::parse_kiss2_machine(written);
        // The reset state comes first and keeps its name among the merged ones.
        const std::string reset = result.states().front();
        // Merged names are joined by underscores, and the four forms accept the reset name alone,
        // first, last or in the middle: for B these are B, B_C, A_B and A_B_C. Matching with the
        // underscore keeps a reset st1 from being found in st10.
        EXPECT_TRUE(reset == source.states().front() || reset.starts_with(source.states().front() + "_") ||
                    reset.ends_with("_" + source.states().front()) ||
                    reset.find("_" + source.states().front() + "_") != std::string::npos)
            << reset;
        EXPECT_TRUE(realizes(result, source)) << written;
    }
}

}  // namespace
}  // namespace vrx
