#pragma once
// Berkeley PLA files of any width for `vrx-cli espresso`: reading them into wide cubes,
// writing a result, comparing a result with its source on the care set, and finding result
// cubes that are not prime.
//
// The syntax is that of the desktop's PLA reader (input/berkeley_pla.h) without its width
// limit, and a bare title line before .i is skipped, as the field's tools skip it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/berkeley_pla.h"
#include "minimize/strong/cube.h"

namespace vrx::wide {

struct Pla {
    int inputs = 0;
    int outputs = 0;
    PlaType type = PlaType::FD;
    std::vector<std::string> input_names;   // as given (empty when the file had no .ilb)
    std::vector<std::string> output_names;  // as given (empty when the file had no .ob)
    bool input_names_given = false;
    bool output_names_given = false;
    Cubes on;
    Cubes dont_care;
    Cubes off;

    Layout layout() const { return Layout(inputs, outputs); }
    bool has_off_set() const { return type == PlaType::FR || type == PlaType::FDR; }
};

// The most inputs, and the most outputs, a file may declare.
inline constexpr int kWidePlaLimit = 10000;

struct PlaRead {
    std::optional<Pla> pla;
    std::string error;
    // What the file says that the result cannot keep: a .ilb or .ob line naming fewer or more
    // variables than declared (the result leaves such a list out).
    std::vector<std::string> warnings;
};

PlaRead read_pla(std::string_view text);

// The don't-care set the minimizer takes: the file's D, or, when the file gives an off-set,
// every point in neither F nor R, output by output.
Cubes dont_cares(const Pla& pla);

// The cover as a PLA of type f: .i, .o, .ilb and .ob when the source had them, .p, one row
// per cube (inputs, a blank, outputs as '1' and '0'), .e.
std::string write_pla(const Pla& header, const Cubes& f);

// Whether `result` equals the source's F outside its don't-care set, output by output. The
// first failure is described in `problem`.
bool equal_on_care_set(const Pla& source, const Cubes& result, std::string& problem);

// The result cubes (as rows) with an input literal that can be dropped while the cube stays
// inside F ∪ D for each of its outputs.
std::vector<std::string> cubes_not_prime(const Pla& source, const Cubes& result);

std::string row_text(const Layout& layout, const Cube& c);

}  // namespace vrx::wide
