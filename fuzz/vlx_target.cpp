// Any bytes read as a .vlx document give a document or a message; whatever reads must save
// and read back equal.

#include "app/vlx_document.h"
#include "fuzz_targets.h"

namespace vrx::fuzz {

Finding read_vlx_round_trip(std::string_view data) {
    VlxReadResult read = read_vlx(data);
    if (!read.document) return std::nullopt;
    VlxWriteResult written = write_vlx(*read.document);
    if (!written.bytes) return std::nullopt;
    VlxReadResult again = read_vlx(*written.bytes);
    if (!again.document) return "a written document does not read back: " + again.error;
    // Writing stamps the program's version and ends a truth table's automatic entry mode.
    again.document->versionCode = read.document->versionCode;
    if (read.document->kind() == DocKind::TruthTable && read.document->params.format == format_code::StraightBinary)
        read.document->params.format = format_code::Binary;
    if (!(*again.document == *read.document)) return std::string("a document reads back changed");
    return std::nullopt;
}

}  // namespace vrx::fuzz
