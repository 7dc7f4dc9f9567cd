// The whole machine flow: reduced, encoded and minimized machines behave as their KISS2 sources
// in Icarus Verilog and in a BLIF evaluator, for every encoding.

#include "machine/machine_synthesis.h"

#include <gtest/gtest.h>

#include "../sequential/table_fixture.h"
#include "machine/machine_reduction.h"
#include "machine/machine_sources.h"
#include "machine_simulation.h"

namespace vrx {
namespace {

// Takes the source through reading, exact reduction and splitting into disjoint transitions, the
// form the encoders get here. EXPECT is used since a function returning a machine cannot contain
// ASSERT.
Machine reduced_machine(const std::string& text) {
    Kiss2Machine read = read_kiss2_machine(text, "m");
    EXPECT_TRUE(read.machine) << read.error;
    MachineReduction reduced = ReduceMachineExactly(*read.machine, nullptr);
    EXPECT_TRUE(reduced.done) << reduced.error;
    make_transitions_disjoint(reduced.machine);
    return reduced.machine;
}

TEST(MachineSynthesis, EveryEncodingBehavesAsTheSource) {
    test::ScratchFolder folder("synthesis");
    for (const std::string name : {"lion9", "train11", "bbsse", "tbk"}) {
        SCOPED_TRACE(name);
        const std::string text = test::read_file(VRX_TEST_DATA "/sequential/" + name + ".kiss2");
        const test::Kiss2Machine kiss = test::parse_kiss2_machine(text);
        const Machine machine = reduced_machine(text);
        // The walks come from the unreduced source, so they test reduction, encoding and
        // minimization together. The four encodings share the same eight walks of up to 40 steps.
        const auto runs = test::random_walks(kiss, 7, 8, 40);
        for (Encoding encoding : {Encoding::Binary, Encoding::Gray, Encoding::OneHot, Encoding::Adjacency}) {
            SCOPED_TRACE(static_cast<int>(encoding));
            const StateCodes codes = encode_states(machine, encoding);
            ASSERT_EQ(codes.size(), machine.states.size());
            // Compares each pair of states once. Codes must differ because the state register is
            // all that tells two states apart; with a shared code the simulation would fail later,
            // with a less direct message.
            for (std::size_t s = 0; s < codes.size(); ++s)
                for (std::size_t t = 0; t < s; ++t) ASSERT_NE(codes[s], codes[t]) << "two states share a code";
            const SynthesizedMachine result = synthesize_machine(machine, codes);
            // Files are named after the machine, so each encoding overwrites the files of the one
            // before.
            const std::string sim =
                test::simulate_verilog(folder, name, synthesized_verilog(result), "m", kiss, runs);
            EXPECT_NE(sim.find("AGREES"), std::string::npos) << sim;
            EXPECT_EQ(test::simulate_blif(synthesized_blif(result), runs), "");
        }
    }
}

TEST(MachineSynthesis, OneHotOfManyStatesTestsEachStatesOwnBit) {
    test::ScratchFolder folder("one-hot");
    const std::string text = test::read_file(VRX_TEST_DATA "/cli/s298_reduced.kiss2");
    const test::Kiss2Machine kiss = test::parse_kiss2_machine(text);
    const Machine machine = reduced_machine(text);
    // Keeps the test on its subject: if the reduction left no more states than this limit, the
    // one-hot case of many states would pass without being exercised.
    ASSERT_GT(machine.states.size(), kOneHotStates);
    const SynthesizedMachine result = synthesize_machine(machine, encode_states(machine, Encoding::OneHot));
    // The walks are longer here, up to 60 steps, which gives them more chance to get away from the
    // reset state in a large machine.
    const auto runs = test::random_walks(kiss, 11, 6, 60);
    const std::string sim = test::simulate_verilog(folder, "s298", synthesized_verilog(result), "m", kiss, runs);
    EXPECT_NE(sim.find("AGREES"), std::string::npos) << sim;
    EXPECT_EQ(test::simulate_blif(synthesized_blif(result), runs), "");
}

TEST(MachineSynthesis, TheBestEncodingIsNeverWorseThanBinaryOrOneHot) {
    for (const std::string name : {"lion9", "bbsse", "keyb"}) {
        SCOPED_TRACE(name);
        const Machine machine = reduced_machine(test::read_file(VRX_TEST_DATA "/sequential/" + name + ".kiss2"));
        Encoding chosen = Encoding::Binary;
        const SynthesizedMachine best = synthesize_best(machine, chosen);
        // Compares literal counts for the same reduced machine, so the encoding is the one thing
        // that varies. Equality passes, since the best choice may be one of these two.
        for (Encoding other : {Encoding::Binary, Encoding::OneHot})
            EXPECT_LE(best.literals, synthesize_machine(machine, encode_states(machine, other)).literals);
    }
}

}  // namespace
}  // namespace vrx
