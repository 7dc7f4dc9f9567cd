#pragma once
// The interchange formats of `import` and `export`, chosen by the file name's extension. Each
// format lists its extensions and the functions that read such a file into a document and
// write a document into such a file.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/vlx_document.h"

namespace vrx::cli {

struct Context;

struct InterchangeFormat {
    std::string_view name;  // for messages
    std::span<const std::string_view> extensions;  // lower case, with the dot
    // The document read from the file's bytes, or none after the reason was printed.
    std::optional<VlxDocument> (*import_document)(Context& context, const std::string& bytes);
    // The file's bytes for the document, or none after the reason was printed.
    std::optional<std::string> (*export_document)(Context& context, const VlxDocument& doc);
};

// What an import gives for a core reader's answer: its document, or none after printing why
// there is none.
std::optional<VlxDocument> document_or_error(Context& context, std::optional<VlxDocument> document,
                                             const std::string& error);

// The format whose extension the path ends with (any case), or none.
const InterchangeFormat* find_interchange_format(std::string_view path);
// The extensions known, for usage messages: ".kiss2, .kiss".
std::string interchange_extensions();

// The formats (one definition each, in interchange_<format>.cpp).
const InterchangeFormat& kiss2_format();
const InterchangeFormat& pla_format();
const InterchangeFormat& verilog_format();
const InterchangeFormat& blif_format();
const InterchangeFormat& csv_format();

}  // namespace vrx::cli
