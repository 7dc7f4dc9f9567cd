// Collapsing multi-level BLIF networks: both engines against a direct evaluation of random
// networks, models wider than truth tables reach, the limit on products, stopping.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>

#include "base/stop_flag.h"
#include "interchange/blif.h"
#include "interchange/blif_collapse.h"
#include "interchange/collapse_engines.h"
#include "simulator.h"

namespace vrx {
namespace {

// The network's value of a signal for input combination x (input i in bit n - 1 - i).
bool signal_value(const BlifNetwork& net, int signal, std::uint64_t x, std::vector<int>& memo) {
    if (signal < net.inputs) return ((x >> (net.inputs - 1 - signal)) & 1U) != 0;
    int& known = memo[static_cast<std::size_t>(signal)];
    if (known >= 0) return known != 0;
    const BlifGate& gate = net.gates[static_cast<std::size_t>(signal - net.inputs)];
    bool any_row = false;
    for (const std::string& row : gate.rows) {
        bool match = true;
        for (std::size_t i = 0; i < row.size() && match; ++i)
            if (row[i] != '-') match = signal_value(net, gate.fanins[i], x, memo) == (row[i] == '1');
        any_row = any_row || match;
    }
    known = any_row == gate.on_set ? 1 : 0;
    return known != 0;
}

bool covers(const std::vector<Product>& products, std::uint64_t x) {
    for (const Product& c : products)
        if ((static_cast<std::uint32_t>(x) & c.care) == c.ones) return true;
    return false;
}

// A random network of `gates` gates of up to three fanins each, on-set or off-set covers of
// up to three rows, some constant; the outputs are the last gates and one input.
BlifNetwork random_network(std::mt19937& rng, int n, int gates, int outputs) {
    BlifNetwork net;
    net.inputs = n;
    for (int i = 0; i < n; ++i) net.names.push_back("x" + std::to_string(i));
    std::uniform_int_distribution<int> plane(0, 2);
    for (int g = 0; g < gates; ++g) {
        const int signals = n + g;
        BlifGate gate;
        const int fanins = std::uniform_int_distribution<int>(0, 6)(rng) == 0 ? 0 : std::uniform_int_distribution<int>(1, 3)(rng);
        for (int f = 0; f < fanins; ++f) gate.fanins.push_back(std::uniform_int_distribution<int>(0, signals - 1)(rng));
        const int rows = std::uniform_int_distribution<int>(fanins == 0 ? 0 : 1, 3)(rng);
        for (int r = 0; r < rows; ++r) {
            std::string row;
            for (int f = 0; f < fanins; ++f) row += "01-"[plane(rng)];
            gate.rows.push_back(row);
        }
        gate.on_set = std::bernoulli_distribution(0.6)(rng);
        net.gates.push_back(std::move(gate));
        net.names.push_back("g" + std::to_string(g));
    }
    for (int o = 0; o < outputs; ++o) net.outputs.push_back(n + gates - 1 - o);
    net.outputs.push_back(0);
    return net;
}

void expect_collapsed(const BlifNetwork& net, const std::vector<collapse::Sop>& products) {
    ASSERT_EQ(products.size(), net.outputs.size());
    for (std::uint64_t x = 0; x < (std::uint64_t{1} << net.inputs); ++x) {
        std::vector<int> memo(static_cast<std::size_t>(net.inputs) + net.gates.size(), -1);
        for (std::size_t o = 0; o < net.outputs.size(); ++o)
            ASSERT_EQ(covers(products[o], x), signal_value(net, net.outputs[o], x, memo)) << "output " << o << " at " << x;
    }
}

TEST(BlifCollapse, BothEnginesGiveTheNetworksFunctions) {
    std::mt19937 rng(11);
    CollapseControl control;
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        const int n = 1 + i % 9;
        const BlifNetwork net = random_network(rng, n, 4 + i, 3);
        collapse::Poll poll(control, 0);
        expect_collapsed(net, collapse::collapse_by_truth_tables(net, poll));
        expect_collapsed(net, collapse::collapse_by_cube_algebra(net, poll));
    }
}

TEST(BlifCollapse, TruthTableCoversAreIrredundant) {
    std::mt19937 rng(4);
    const BlifNetwork net = random_network(rng, 8, 30, 4);
    CollapseControl control;
    collapse::Poll poll(control, 0);
    const std::vector<collapse::Sop> products = collapse::collapse_by_truth_tables(net, poll);
    for (const collapse::Sop& cover : products)
        for (std::size_t drop = 0; drop < cover.size(); ++drop) {
            collapse::Sop rest = cover;
            rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(drop));
            bool needed = false;
            for (std::uint64_t x = 0; x < 256 && !needed; ++x) needed = covers(cover, x) != covers(rest, x);
            EXPECT_TRUE(needed) << "product " << drop << " is redundant";
        }
}

// A model text: inputs x0..x(n-1), and the given body.
std::string model_text(int n, const std::string& outputs, const std::string& body) {
    std::string text = ".model wide\n.inputs";
    for (int i = 0; i < n; ++i) text += " x" + std::to_string(i);
    return text + "\n.outputs " + outputs + "\n" + body + ".end\n";
}

// The PLA table's rows as (input part, outputs) products.
std::vector<std::pair<std::string, std::string>> table_rows(const VlxDocument& doc) {
    std::vector<std::pair<std::string, std::string>> rows;
    const std::string& text = std::get<PlaTablePayload>(doc.payload).text;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        const std::string line = text.substr(at, end - at);
        const std::size_t blank = line.find(' ');
        rows.emplace_back(line.substr(0, blank), line.substr(blank + 1));
        at = end + 2;
    }
    return rows;
}

bool row_covers(const std::string& input, std::uint64_t x) {
    const std::size_t n = input.size();
    for (std::size_t i = 0; i < n; ++i)
        if (input[i] != '-' && (input[i] == '1') != (((x >> (n - 1 - i)) & 1U) != 0)) return false;
    return true;
}

// Models wider than truth tables go: a constant-0 output beside a plain cover (as berkeley-abc
// writes a PLA with an empty function), and a multi-level model needing complements.
TEST(BlifCollapse, WideModelsAreCollapsedByCubeAlgebra) {
    // f = x0 x1 + x22 x23', z = 0.
    const BlifReading constant = read_blif(model_text(24, "f z", ".names x0 x1 x22 x23 f\n11-- 1\n--10 1\n.names z\n 0\n"));
    ASSERT_TRUE(constant.document) << constant.error;
    const auto rows = table_rows(*constant.document);
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& [input, outputs] : rows) EXPECT_EQ(outputs, "10") << input;

    // g = (p + q)' with p = x0 x1 ... x5 (an AND chain) and q = x20' x27; h = g xor x31.
    std::string body = ".names x0 x1 a1\n11 1\n";
    for (int i = 2; i < 6; ++i)
        body += ".names a" + std::to_string(i - 1) + " x" + std::to_string(i) + " a" + std::to_string(i) + "\n11 1\n";
    body += ".names x20 x27 q\n01 1\n.names a5 q g\n00 1\n.names g x31 h\n10 1\n01 1\n";
    body += ".names x0 x1 d\n11 1\n1- 1\n";  // needs no collapse: its rows stay as they are
    const BlifReading multi = read_blif(model_text(32, "g h d", body));
    ASSERT_TRUE(multi.document) << multi.error;
    const auto products = table_rows(*multi.document);
    std::vector<std::string> d_rows;
    for (const auto& [input, outputs] : products)
        if (outputs == "001") d_rows.push_back(input);
    EXPECT_EQ(d_rows, (std::vector<std::string>{"11" + std::string(30, '-'), "1" + std::string(31, '-')}));
    std::mt19937_64 rng(9);
    for (int sample = 0; sample < 4000; ++sample) {
        const std::uint64_t x = rng() & 0xFFFFFFFFULL;
        const auto bit = [&](int i) { return ((x >> (31 - i)) & 1U) != 0; };
        const bool p = bit(0) && bit(1) && bit(2) && bit(3) && bit(4) && bit(5);
        const bool g = !(p || (!bit(20) && bit(27)));
        const bool expected[2] = {g, g != bit(31)};
        for (int o = 0; o < 2; ++o) {
            bool value = false;
            for (const auto& [input, outputs] : products) value = value || (outputs[static_cast<std::size_t>(o)] == '1' && row_covers(input, x));
            ASSERT_EQ(value, expected[o]) << "output " << o << " at " << x;
        }
    }
}

TEST(BlifCollapse, WhatNeedsTooManyProductsIsRefusedNamingTheSignal) {
    // The parity of 24 inputs needs 2^23 products.
    std::string body;
    std::string previous = "x0";
    for (int i = 1; i < 24; ++i) {
        const std::string next = i == 23 ? "parity" : "p" + std::to_string(i);
        body += ".names " + previous + " x" + std::to_string(i) + " " + next + "\n01 1\n10 1\n";
        previous = next;
    }
    const BlifReading read = read_blif(model_text(24, "parity", body));
    EXPECT_FALSE(read.document);
    EXPECT_NE(read.error.find("needs more than 100000 products"), std::string::npos) << read.error;
}

// Sixty thousand buffers in a chain: neither the check of the model nor the collapse may
// recurse along it.
TEST(BlifCollapse, LongChainsAreRead) {
    std::string body = ".names x0 s0\n1 1\n";
    for (int i = 1; i < 60000; ++i) body += ".names s" + std::to_string(i - 1) + " s" + std::to_string(i) + "\n0 1\n";
    const BlifReading read = read_blif(model_text(2, "s59999", body));
    ASSERT_TRUE(read.document) << read.error;
    EXPECT_EQ(std::get<PlaTablePayload>(read.document->payload).text, "0- 1\r\n");  // an odd number of inverters
}

TEST(BlifCollapse, AStopRequestEndsItAndProgressIsReported) {
    const std::string text = model_text(4, "f", ".names x0 x1 n\n11 1\n.names n x2 f\n1- 1\n-1 1\n");
    StopFlag stop;
    std::vector<std::size_t> reports;
    CollapseControl control{&stop, [&](std::size_t done, std::size_t total) {
                                reports.push_back(done);
                                EXPECT_EQ(total, 3u);  // two nodes, one output
                            }};
    const BlifReading read = read_blif(text, control);
    ASSERT_TRUE(read.document) << read.error;
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
    for (std::size_t done : {1, 2, 3}) EXPECT_NE(std::find(reports.begin(), reports.end(), done), reports.end()) << done;

    stop.request();
    const BlifReading stopped = read_blif(text, control);
    EXPECT_FALSE(stopped.document);
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(stopped.error, kBlifImportStopped);
    EXPECT_FALSE(stop.pending());  // the request was taken
}

// A random Berkeley PLA of n inputs and three outputs (the last one empty, constant 0), its
// cubes kept to evaluate it.
struct RandomPla {
    std::string text;
    std::vector<std::pair<std::string, std::string>> rows;
};

RandomPla random_pla(std::mt19937& rng, int n, int cubes) {
    RandomPla pla;
    pla.text = ".i " + std::to_string(n) + "\n.o 3\n.ilb";
    for (int i = 0; i < n; ++i) pla.text += " x" + std::to_string(i);
    pla.text += "\n.ob f g z\n";
    std::discrete_distribution<int> literal({1, 1, 2 * n / 5.0});  // 0, 1, mostly don't care
    for (int c = 0; c < cubes; ++c) {
        std::string input;
        for (int i = 0; i < n; ++i) input += "01-"[literal(rng)];
        const std::string outputs = c % 3 == 0 ? "110" : c % 3 == 1 ? "100" : "010";
        pla.rows.emplace_back(input, outputs);
        pla.text += input + " " + outputs + "\n";
    }
    pla.text += ".e\n";
    return pla;
}

bool pla_value(const std::vector<std::pair<std::string, std::string>>& rows, int output, std::uint64_t x) {
    for (const auto& [input, outputs] : rows)
        if (outputs[static_cast<std::size_t>(output)] == '1' && row_covers(input, x)) return true;
    return false;
}

// berkeley-abc turns random PLAs into multi-level models (strash: two-input AND nodes with
// off-set covers) and into one cover per output with `.names z` / ` 0` for the empty one;
// the import gives back the PLA's functions, narrow and wider than truth tables go.
TEST(BlifCollapse, ModelsThatBerkeleyAbcWritesReadBackToTheirFunctions) {
    const test::ScratchFolder folder("abc-collapse");
    std::mt19937 rng(21);
    const struct {
        int inputs;
        int cubes;
        const char* script;
    } cases[] = {{6, 8, "strash; "}, {11, 20, "strash; "}, {24, 12, ""}, {24, 12, "strash; "}, {32, 10, "strash; "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.inputs) + " inputs, " + c.script);
        const RandomPla pla = random_pla(rng, c.inputs, c.cubes);
        test::write_file(folder.path() / "source.pla", pla.text);
        const test::RunResult abc = test::run_command("cd '" + folder.path().string() + "' && berkeley-abc -c 'read_pla source.pla; " +
                                                      c.script + "write_blif model.blif'");
        ASSERT_EQ(abc.status, 0) << abc.output;
        std::ifstream in(folder.path() / "model.blif");
        const std::string model((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_NE(model.find(".names z\n 0\n"), std::string::npos) << model;
        const BlifReading read = read_blif(model);
        ASSERT_TRUE(read.document) << read.error << "\n" << model;
        const auto products = table_rows(*read.document);
        std::mt19937_64 samples(c.inputs);
        const bool exhaustive = c.inputs <= 12;
        for (std::uint64_t k = 0; k < (exhaustive ? std::uint64_t{1} << c.inputs : 3000); ++k) {
            const std::uint64_t x = exhaustive ? k : samples() & ((std::uint64_t{1} << c.inputs) - 1);
            for (int o = 0; o < 3; ++o)
                ASSERT_EQ(pla_value(products, o, x), pla_value(pla.rows, o, x)) << "output " << o << " at " << x;
        }
    }
}

}  // namespace
}  // namespace vrx
