/*
 * Turns an interchange file into a document and saves it. The extension of the input picks the
 * format, and the text is brought to Latin-1 with LF line ends before the format parses it. The
 * arguments, the output path and --as are checked before the file is read.
 */
#include <ostream>

#include "cli/cli.h"
#include "cli/document_source.h"
#include "cli/input_file.h"
#include "cli/interchange.h"
#include "cli/output_path.h"

namespace vrx::cli {

int run_import(Context& context) {
    const auto& args = context.options.positional();
    if (args.size() != 1) return context.usage_error("import takes one FILE");
    std::optional<std::string> out = context.options.value("o");
    if (!out) return context.usage_error("import needs -o OUT.vlx");
    const InterchangeFormat* format = find_interchange_format(args.front());
    if (!format) return context.usage_error("import reads files ending in " + interchange_extensions());
    if (auto error = output_path_error(*out, args, OutputKind::Document)) return context.usage_error(*error);
    if (auto as = context.options.value("as")) {
        if (*as != "graph" && *as != "table") return context.usage_error("--as takes graph or table");
        // Formats are compared by address, so the lookup has to return the same entry for the bare
        // ".kiss2" as for a file name with that extension.
        if (*as == "graph" && format != find_interchange_format(".kiss2"))
            return context.usage_error("--as graph reads a KISS2 state machine");
    }

    InputBytes read = read_input_file(args.front());
    if (!read.bytes) return context.usage_error(read.error);
    std::string error;
    // Documents hold Latin-1, so a text that cannot be converted ends the import before any
    // parsing.
    std::optional<std::string> text = latin1_from_utf8_file(*read.bytes, args.front(), error);
    if (!text) return context.usage_error(error);
    std::optional<VlxDocument> doc = format->import_document(context, lf_line_ends(*text));
    if (!doc) return kRefused;
    return save_document(context, std::move(*doc), *out);
}

}  // namespace vrx::cli
