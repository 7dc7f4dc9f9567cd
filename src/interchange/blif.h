#pragma once
// BLIF, the Berkeley Logic Interchange Format of the classic logic-synthesis tools: a model
// with .inputs, .outputs, one .names cover per signal and, for machines, a .latch per state
// variable whose initial value is the reset state's code.

#include <optional>
#include <string>
#include <string_view>

#include "app/vlx_document.h"

namespace vrx {

struct SopDesign;
struct Machine;

// One .names per function from its minimized products, over the inputs the function uses.
std::string write_blif(const SopDesign& design);
// The next-state bits and outputs as covers of (state code, input heading) per transition.
std::string write_blif_machine(const Machine& machine);

struct CollapseControl;

struct BlifReading {
    std::optional<VlxDocument> document;  // a PLA table
    std::string error;                    // why there is none: "line L: ..."
    bool stopped = false;                 // a stop request ended it (error says so)
};

inline constexpr char kBlifImportStopped[] = "The BLIF import was stopped.";

// A combinational model of .names covers into a PLA table document (binary rows, unlisted
// rows 0, the model's names entered): an output given as an on-set cover of inputs keeps its
// rows; when internal signals or off-set covers are involved, the whole model is collapsed
// into an irredundant cover per output (see blif_collapse.h for its limits). Anything else
// (.latch, .subckt, a second model, ...) is refused.
BlifReading read_blif(std::string_view text);
// The same, polling the control's stop flag and reporting progress while it collapses.
BlifReading read_blif(std::string_view text, const CollapseControl& control);

}  // namespace vrx
