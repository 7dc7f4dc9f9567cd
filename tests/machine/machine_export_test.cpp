// Exported state graphs against their KISS2 sources.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <sstream>

#include "../sequential/kiss2_stepper.h"
#include "../sequential/table_fixture.h"
#include "graph/auto_layout_kiss2.h"
#include "interchange/blif.h"
#include "machine/machine_sources.h"
#include "interchange/verilog_writer.h"
#include "machine_simulation.h"
#include "support/scripted_prompter.h"

namespace vrx {
namespace {

// The machine of the KISS2 file imported as a state graph.
Machine graph_machine(const std::string& kiss2) {
    // Failures are recorded with EXPECT because a function that returns a value cannot use ASSERT;
    // the caller learns of one from a machine without states.
    GraphFromKiss2 read = ReadKiss2Graph(kiss2);
    EXPECT_TRUE(read.params) << read.error;
    test::ScriptedPrompter prompter;
    std::optional<Machine> machine = read_graph_machine(read.graph, *read.params, "machine", prompter);
    EXPECT_TRUE(machine) << prompter.only_text();
    return machine ? *machine : Machine{};
}

TEST(MachineExport, GraphsWiderThanATableExportAsTheirSources) {
    // State A looks at the first input and B at the second, so one of a state's two cubes holds
    // for each input: 01 takes A to B with output 1, then keeps B with output 0.
    const std::string overlapping = ".i 2\n.o 1\n.s 2\n0- A B 1\n1- A A 0\n-0 B A 1\n-1 B B 0\n";
    test::ScratchFolder folder("graph-export");
    for (const std::string name : {"overlapping", "lion", "bbsse", "styr", "keyb"}) {
        SCOPED_TRACE(name);
        const std::string text =
            name == "overlapping" ? overlapping : test::read_file(VRX_TEST_DATA "/sequential/" + name + ".kiss2");
        const test::Kiss2Machine kiss = test::parse_kiss2_machine(text);
        const Machine machine = graph_machine(text);
        // Stops at the empty machine that graph_machine returns on failure, before it is written
        // and simulated.
        ASSERT_FALSE(machine.states.empty());
        const auto runs = test::random_walks(kiss, 35, 8, 40);

        const std::string sim = test::simulate_verilog(folder, name, write_verilog_machine(machine, VerilogOptions{}),
                                                       "machine", kiss, runs);
        // The testbench prints AGREES when its error count is zero. A module that does not compile
        // prints no such word, so it fails here too, with the tool's output as the message.
        EXPECT_NE(sim.find("AGREES"), std::string::npos) << sim;
        EXPECT_EQ(test::simulate_blif(write_blif_machine(machine), runs), "");
    }
}

}  // namespace
}  // namespace vrx
