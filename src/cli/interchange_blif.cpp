// BLIF models <-> PLA table documents; state tables are exported with latches.

#include "cli/cli.h"
#include "cli/interchange.h"
#include "cli/interchange_design.h"
#include "cli/interrupt_stop.h"
#include "interchange/blif.h"
#include "interchange/blif_collapse.h"

namespace vrx::cli {

namespace {

// Ctrl+C stops a long collapse of a multi-level model.
std::optional<VlxDocument> import_blif(Context& context, const std::string& bytes) {
    BlifReading read = read_blif(bytes, CollapseControl{&interrupt_stop_flag(), {}});
    return document_or_error(context, std::move(read.document), read.error);
}

std::optional<std::string> export_blif(Context& context, const VlxDocument& doc) {
    std::optional<ExportDesign> design = export_design(context, doc);
    if (!design) return std::nullopt;
    if (const auto* machine = std::get_if<Machine>(&*design)) return write_blif_machine(*machine);
    return write_blif(std::get<SopDesign>(*design));
}

constexpr std::string_view kExtensions[] = {".blif"};

}  // namespace

const InterchangeFormat& blif_format() {
    static const InterchangeFormat format{"BLIF", kExtensions, import_blif, export_blif};
    return format;
}

}  // namespace vrx::cli
