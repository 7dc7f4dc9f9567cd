#pragma once
// Collapsing a multi-level network of covers into one Sum-of-Products cover per output, over
// the primary inputs alone.
//
// Two engines, chosen by the size of the problem: while the truth tables of every live signal
// fit in memory and evaluating the network stays cheap (up to kBlifTruthTableInputs inputs),
// each signal's function is a truth table computed 64 input combinations per machine word,
// and each output's table becomes an irredundant cover by the recursive Morreale-Minato
// construction; past that, covers are composed by cube algebra: a row's literals become the
// product of the fanins' on-set or off-set covers, a signal's other polarity its complement.
// Both poll the stop flag and report progress per network node.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>


namespace vrx {

class StopFlag;

// A product of input literals: input i (bit inputs - 1 - i) appears when its `care` bit is
// set, with the value of its `ones` bit; `ones` is 0 outside `care`.
struct Product {
    std::uint32_t care = 0;
    std::uint32_t ones = 0;
    friend bool operator==(const Product&, const Product&) = default;
};

struct BlifGate {
    std::vector<int> fanins;        // signal numbers, each lower than the gate's own
    std::vector<std::string> rows;  // input planes over the fanins: '0', '1', '-'
    bool on_set = true;             // the rows give the 1s (else the 0s); no rows: constant 0
};

// Signals 0 .. inputs - 1 are the primary inputs; signal inputs + g is gate g.
struct BlifNetwork {
    int inputs = 0;  // at most 32
    std::vector<BlifGate> gates;
    std::vector<int> outputs;        // signal numbers
    std::vector<std::string> names;  // of every signal, for messages
};

struct CollapseControl {
    StopFlag* stop = nullptr;  // polled; a request ends the collapse
    // Called often (at every poll of the stop flag) with the nodes done and all nodes to do.
    std::function<void(std::size_t done, std::size_t total)> progress;
};

// The most products a collapsed signal may need.
inline constexpr std::size_t kBlifCollapseProducts = 100000;
// Truth tables are used up to this many inputs (2^20 bits, 128 KB a signal) ...
inline constexpr int kBlifTruthTableInputs = 20;
// ... while the live tables take at most this many bytes ...
inline constexpr std::size_t kBlifTruthTableBytes = std::size_t{256} << 20;
// ... and evaluating the network at most this many word operations.
inline constexpr std::size_t kBlifTruthTableWork = std::size_t{1} << 31;

// Cube algebra gives up after this many cube operations (a few seconds' work) ...
inline constexpr std::size_t kBlifCubeAlgebraWork = std::size_t{1} << 31;
// ... and hands its covers to Espresso II up to this many products (past that Espresso's
// time grows too far; the covers stay as composed).
inline constexpr std::size_t kBlifEspressoProducts = 20000;

struct CollapseResult {
    // Per output, its on-set products over the inputs (input i in bit inputs - 1 - i).
    std::optional<std::vector<std::vector<Product>>> covers;
    bool stopped = false;
    std::string error;  // why there is no result when not stopped
};

CollapseResult collapse_network(const BlifNetwork& network, const CollapseControl& control);

}  // namespace vrx
