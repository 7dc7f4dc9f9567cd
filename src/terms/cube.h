#pragma once
// Cubes of the Espresso routines.
//
// The input part uses the term convention of terms/chart_term.h over n variables. The outputs
// word of a multiple-output cube holds function k (0-based) in bit k; a cube whose outputs
// word is 0 is empty. An empty intersection is all words 0.

#include <cstdint>
#include <optional>
#include <string>

namespace vrx {

struct Cube {
    std::uint32_t data = 0;
    std::uint32_t mask = 0;
    std::uint32_t outputs = 0;
    friend bool operator==(const Cube&, const Cube&) = default;
};

// A cube without outputs: covers of one output and the complement's working cubes.
struct SingleCube {
    std::uint32_t data = 0;
    std::uint32_t mask = 0;
    friend bool operator==(const SingleCube&, const SingleCube&) = default;
};

// The cube with every input don't care (and, for Cube, the given outputs).
Cube universal_cube(int n, std::uint32_t outputs);
SingleCube universal_single_cube(int n);

// a := a ∩ b over n inputs. True when the result is not empty; an empty result is all zeros.
bool cube_intersect(Cube& a, const Cube& b, int n);
bool cube_intersect(SingleCube& a, const SingleCube& b, int n);

// Every minterm (and output) of b is in a; strict also requires a ≠ b.
bool cube_contains(const Cube& a, const Cube& b, int n);
bool cube_contains(const SingleCube& a, const SingleCube& b, int n);
bool cube_strictly_contains(const Cube& a, const Cube& b, int n);
bool cube_strictly_contains(const SingleCube& a, const SingleCube& b, int n);

// The consensus when the total distance (void input positions, plus one for disjoint
// outputs) is at most 1.
std::optional<Cube> cube_consensus(const Cube& a, const Cube& b, int n);

// Don't-care positions plus one: the size key for sorting cubes. Relies on bits n..31 being 0.
int free_count(const Cube& c);
int free_count(const SingleCube& c);

// Input part ('1', '0', '-', void '.'), a blank, then the output part (function 1 first).
std::string cube_text(const Cube& c, int n, int m);

}  // namespace vrx
