#pragma once
// Berkeley PLA files, the interchange format of two-level minimizers: reading them as found
// in real files (input/pla_scanner.h tells the syntax), and writing a cover back. A .ilb or .ob
// line that names fewer variables than declared is taken as it stands, the rest named by default.
// Inputs: '0', '1', '-' or '2' (don't care). Outputs: '1' or '4' on-set; '-' or '2'
// don't-care; '0' or '~' not in this output, except that under fr and fdr '0' (and '3') is
// the off-set.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/pla_scanner.h"
#include "terms/cover.h"

namespace vrx {

struct BerkeleyPla {
    int inputs = 0;
    int outputs = 0;
    PlaType type = PlaType::FD;
    // Complete lists (default names "X1".., "Z1".. where the file gave none); the flags tell
    // whether the file had a .ilb / .ob line.
    std::vector<std::string> input_names;
    std::vector<std::string> output_names;
    bool input_names_given = false;
    bool output_names_given = false;
    // The rows as covers: on-set F, don't-care set D and off-set R as the file gives them
    // (in file order; a row enters a cover only with a non-empty outputs word there).
    Cover on;
    Cover dont_care;
    Cover off;

    bool has_off_set() const { return type == PlaType::FR || type == PlaType::FDR; }
};

inline constexpr int kPlaLimit = 32;

struct PlaReadResult {
    std::optional<BerkeleyPla> pla;
    std::string error;  // the message when there is no PLA
};

PlaReadResult read_berkeley_pla(std::string_view text);

// The cover as a PLA of type f: .i, .o, .ilb and .ob when the source had them, .p, one row
// per cube (inputs, a blank, outputs as '1' and '0'), .e. LF line ends. With a non-empty
// don't-care cover the PLA is of type fd and its rows follow, with '-' for their outputs.
std::string write_berkeley_pla(const BerkeleyPla& header, const Cover& f, const Cover& d = {});

// A row's output part with '-' in place of '1': how a don't-care cube is written.
std::string dont_care_output_text(const Cube& cube, int outputs);

}  // namespace vrx
