#pragma once
// What the Verilog and BLIF writers export from a document on the command line: the minimized
// Sum-of-Products of a combinational document, or the machine of a state table.

#include <optional>
#include <string>
#include <variant>

#include "app/vlx_document.h"
#include "interchange/machine_model.h"
#include "interchange/sop_design.h"

namespace vrx::cli {

struct Context;

using ExportDesign = std::variant<SopDesign, Machine>;

// The design of the document: --routine picks the routine of a combinational document (as
// simplify does); the title is --title, else the base name of -o. None after the reason was
// printed.
std::optional<ExportDesign> export_design(Context& context, const VlxDocument& doc);

}  // namespace vrx::cli
