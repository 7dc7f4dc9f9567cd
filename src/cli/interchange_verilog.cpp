// Verilog modules (and their testbenches) of documents; export only.

#include "cli/cli.h"
#include "cli/interchange.h"
#include "cli/interchange_design.h"
#include "interchange/verilog_writer.h"

namespace vrx::cli {

namespace {

std::optional<VlxDocument> import_verilog(Context& context, const std::string&) {
    context.prompter.show("Verilog files cannot be imported; BLIF, CSV, PLA and KISS2 files can.");
    return std::nullopt;
}

std::optional<std::string> export_verilog(Context& context, const VlxDocument& doc) {
    VerilogOptions options;
    options.testbench = context.options.has("testbench");
    const std::string reset = context.options.value_or("reset", "sync");
    if (reset != "sync" && reset != "async") {
        context.prompter.show("--reset takes sync or async.");
        return std::nullopt;
    }
    options.reset = reset == "async" ? ResetKind::Asynchronous : ResetKind::Synchronous;
    if (auto seed = context.options.value("seed")) {
        try {
            options.seed = static_cast<std::uint32_t>(std::stoul(*seed));
        } catch (const std::exception&) {
            context.prompter.show("--seed takes a number.");
            return std::nullopt;
        }
    }
    std::optional<ExportDesign> design = export_design(context, doc);
    if (!design) return std::nullopt;
    if (const auto* machine = std::get_if<Machine>(&*design)) return write_verilog_machine(*machine, options);
    return write_verilog(std::get<SopDesign>(*design), options);
}

constexpr std::string_view kExtensions[] = {".v"};

}  // namespace

const InterchangeFormat& verilog_format() {
    static const InterchangeFormat format{"Verilog", kExtensions, import_verilog, export_verilog};
    return format;
}

}  // namespace vrx::cli
