#pragma once
// Disjoint input columns for a machine whose transitions are input cubes that may overlap:
// every column is a cube on which each state behaves alike throughout (the same next state and
// outputs, or nothing specified), no two columns share an input combination, and together they
// hold every combination some state specifies. Cubes with the same behaviour are merged, and a
// cube is split only where some state's behaviour changes inside it, choosing the splits that
// give the fewest columns.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vrx {

// An input cube: value bits only where care bits are set; the first input in the highest of
// the machine's input bits.
struct InputCube {
    std::uint32_t value = 0;
    std::uint32_t care = 0;
    friend bool operator==(const InputCube&, const InputCube&) = default;
};

bool cubes_meet(const InputCube& a, const InputCube& b);
// The cube of a text of '0', '1' and '-' (first input first), and back.
InputCube cube_of_text(std::string_view text);
std::string cube_text(const InputCube& cube, int inputs);
// a lies inside b.
bool cube_inside(const InputCube& a, const InputCube& b);

// One transition of a state: its cube and a number standing for what it does (equal numbers:
// the same next state and outputs).
struct CubeBehaviour {
    InputCube cube;
    int behaviour = 0;
    int order = 0;  // where the transition stands among all of them
};

// The columns for the states' transitions (one list per state) over `inputs` inputs, in the
// order of the first transition meeting them, then from the highest combination down. Stops early once more than `cap` columns are
// certain; the result then holds more than `cap` columns but not necessarily all.
std::vector<InputCube> SplitIntoColumns(int inputs, const std::vector<std::vector<CubeBehaviour>>& states,
                                        std::size_t cap);

}  // namespace vrx
