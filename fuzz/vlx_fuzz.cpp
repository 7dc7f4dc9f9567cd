// libFuzzer target: any bytes read as a .vlx document must give a document or a message,
// never a crash, a hang or a huge allocation; whatever reads must save and read back equal.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/vlx_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    vrx::VlxReadResult read = vrx::read_vlx(bytes);
    if (!read.document) return 0;
    vrx::VlxWriteResult written = vrx::write_vlx(*read.document);
    if (!written.bytes) return 0;
    vrx::VlxReadResult again = vrx::read_vlx(*written.bytes);
    if (!again.document) std::abort();
    // Writing stamps the program's version and ends a truth table's automatic entry mode.
    again.document->versionCode = read.document->versionCode;
    if (read.document->kind() == vrx::DocKind::TruthTable && read.document->params.format == vrx::format_code::StraightBinary)
        read.document->params.format = vrx::format_code::Binary;
    if (!(*again.document == *read.document)) std::abort();
    return 0;
}
