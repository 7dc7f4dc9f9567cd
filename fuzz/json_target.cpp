// Any text read by `vrx-cli new --from-json` gives a document or a message; a document read
// dumps as JSON that reads back to the same dump.

#include "cli/json_document.h"
#include "fuzz_targets.h"

namespace vrx::fuzz {

Finding read_json_document_round_trip(std::string_view data) {
    const cli::JsonDocument read = cli::document_from_json(data);
    if (!read.document) return read.error.empty() ? Finding("a refused JSON document has no message") : std::nullopt;
    const std::string dumped = cli::document_to_json(*read.document, false).dump();
    const cli::JsonDocument again = cli::document_from_json(dumped);
    if (!again.document) return "a dumped document does not read back: " + again.error;
    if (cli::document_to_json(*again.document, false).dump() != dumped)
        return std::string("a dumped document reads back as another document");
    return std::nullopt;
}

}  // namespace vrx::fuzz
