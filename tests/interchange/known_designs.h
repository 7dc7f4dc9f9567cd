/*
 * Builds random documents together with the answer they must give, so tests can check exports and
 * minimized designs against values that no minimizer produced. Each generator fills the document's
 * text and the value table side by side from the same random draws. The caller owns the random
 * engine, so the order of calls on it decides which tables appear. Input 1 is the most significant
 * bit of a combination throughout.
 */
#pragma once
// Documents whose functions the tests know by construction: random truth tables and PLA tables.

#include <random>
#include <string>
#include <vector>

#include "app/vlx_document.h"
#include "input/input_lib.h"

namespace vrx::test {

// A document and, per input combination, its functions' values ('0', '1', '-'), function 1 first.
struct KnownDesign {
    VlxDocument doc;
    std::vector<std::string> values;

    int inputs() const { return doc.params.variables; }
    int functions() const { return doc.params.functions; }
};

// A truth table listing every combination in binary with random values (dontCare of them '-').
inline KnownDesign random_truth_table(std::mt19937& rng, int n, int m, double dontCare,
                                      std::vector<std::string> inputNames = {},
                                      std::vector<std::string> functionNames = {}) {
    KnownDesign known{*new_vlx_document(DocKind::TruthTable), {}};
    known.doc.params.variables = static_cast<std::uint8_t>(n);
    known.doc.params.functions = static_cast<std::uint8_t>(m);
    known.doc.params.format = format_code::Binary;
    // Function names take effect only together with input names; given alone they are ignored and
    // the document keeps its default names.
    if (!inputNames.empty()) {
        known.doc.params.names = names_code::Entered;
        known.doc.names = {inputNames, functionNames};
    }
    auto& table = std::get<TruthTablePayload>(known.doc.payload);
    std::bernoulli_distribution dc(dontCare);
    std::bernoulli_distribution one(0.5);
    for (std::uint32_t x = 0; x < (1u << n); ++x) {
        std::string values;
        // The second draw happens only when the first does not give '-'. Changing the number or
        // order of draws changes every later table made from the same seed.
        for (int f = 0; f < m; ++f) values += dc(rng) ? '-' : one(rng) ? '1' : '0';
        table.text += value_to_text(x, format_code::Binary, n) + "  " + values + "\r\n";
        known.values.push_back(values);
    }
    return known;
}

// A PLA table of `cubes` random cubes per function (unlisted rows 0).
inline KnownDesign random_pla_table(std::mt19937& rng, int n, int m, int cubes) {
    KnownDesign known{*new_vlx_document(DocKind::PlaTable), {}};
    known.doc.params.variables = static_cast<std::uint8_t>(n);
    known.doc.params.functions = static_cast<std::uint8_t>(m);
    known.doc.params.format = format_code::Binary;
    auto& table = std::get<PlaTablePayload>(known.doc.payload);
    // Everything starts at '0', the value of combinations that no cube covers. Cubes only ever set
    // a '1', so overlapping cubes of a function combine as an OR.
    known.values.assign(std::size_t{1} << n, std::string(static_cast<std::size_t>(m), '0'));
    std::uniform_int_distribution<int> literal(0, 3);  // 0, 1, or don't care twice as often
    for (int f = 0; f < m; ++f)
        for (int c = 0; c < cubes; ++c) {
            std::string input;
            for (int i = 0; i < n; ++i) {
                const int l = literal(rng);
                input += l == 0 ? '0' : l == 1 ? '1' : '-';
            }
            // A cube belongs to function f alone; the '0' in the other columns does not clear what
            // their own cubes set.
            std::string output(static_cast<std::size_t>(m), '0');
            output[static_cast<std::size_t>(f)] = '1';
            table.text += input + "  " + output + "\r\n";
            for (std::uint32_t x = 0; x < (1u << n); ++x) {
                bool covered = true;
                // Tests x against the cube one literal at a time and stops at the first mismatch.
                // With n = 3, the cube "1-0" covers x = 4 (100) and x = 6 (110), but not x = 5
                // (101), which fails on the last literal.
                for (int i = 0; i < n && covered; ++i)
                    if (input[static_cast<std::size_t>(i)] != '-')
                        covered = (input[static_cast<std::size_t>(i)] == '1') == (((x >> (n - 1 - i)) & 1u) != 0);
                if (covered) known.values[x][static_cast<std::size_t>(f)] = '1';
            }
        }
    return known;
}

}  // namespace vrx::test
