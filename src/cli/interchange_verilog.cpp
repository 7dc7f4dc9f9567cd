// Verilog modules (and their testbenches) of documents; export only.

#include <limits>

#include "cli/cli.h"
#include "cli/interchange.h"
#include "cli/interchange_design.h"
#include "cli/option_values.h"
#include "interchange/verilog_writer.h"

namespace vrx::cli {

namespace {

// The format record needs an import function next to the export one, so this one answers with a
// message and no document, and never looks at the bytes.
std::optional<VlxDocument> import_verilog(Context& context, const std::string&) {
    context.prompter.show("Verilog files cannot be imported; BLIF, CSV, PLA and KISS2 files can.");
    return std::nullopt;
}

std::optional<std::string> export_verilog(Context& context, const VlxDocument& doc) {
    VerilogOptions options;
    options.testbench = context.options.has("testbench");
    // run_export has checked both values before any work.
    options.reset = context.options.value_or("reset", "sync") == "async" ? ResetKind::Asynchronous
                                                                         : ResetKind::Synchronous;
    // The upper limit 2147483647 fits the 32-bit seed unchanged. Without the option the seed keeps
    // the default of VerilogOptions.
    if (auto seed = context.options.value("seed"))
        options.seed = static_cast<std::uint32_t>(*parse_number(*seed, 0, std::numeric_limits<int>::max()));
    std::optional<ExportDesign> design = export_design(context, doc);
    if (!design) return std::nullopt;
    // The design is a variant: a Machine goes to the machine writer, and what is left must be a
    // SopDesign, as std::get throws on another alternative.
    if (const auto* machine = std::get_if<Machine>(&*design)) return write_verilog_machine(*machine, options);
    return write_verilog(std::get<SopDesign>(*design), options);
}

constexpr std::string_view kExtensions[] = {".v"};

}  // namespace

// Built at the first call and shared by later ones, so the reference stays valid.
const InterchangeFormat& verilog_format() {
    static const InterchangeFormat format{"Verilog", kExtensions, import_verilog, export_verilog};
    return format;
}

}  // namespace vrx::cli
