/*
 * Writes a document out in an interchange format. The extension of OUT picks the format, the input
 * is loaded as a document, the format turns it into bytes, and those are saved. The options and
 * the output path are checked before the input is loaded, so a usage error costs no reading and
 * leaves no file.
 */
#include <limits>
#include <ostream>

#include "app/file_io.h"
#include "cli/cli.h"
#include "cli/document_source.h"
#include "cli/interchange.h"
#include "cli/option_values.h"
#include "cli/output_path.h"
#include "interchange/interchange_file.h"

namespace vrx::cli {

int run_export(Context& context) {
    const auto& args = context.options.positional();
    if (args.size() != 1) return context.usage_error("export takes one FILE");
    std::optional<std::string> out = context.options.value("o");
    if (!out) return context.usage_error("export needs -o OUT (" + interchange_extensions() + ")");
    const InterchangeFormat* format = find_interchange_format(*out);
    if (!format) return context.usage_error("export writes files ending in " + interchange_extensions());
    if (auto error = output_path_error(*out, args, OutputKind::Plain)) return context.usage_error(*error);
    const std::string reset = context.options.value_or("reset", "sync");
    if (reset != "sync" && reset != "async") return context.usage_error("--reset takes sync or async");
    int seed = 1;
    // Only the check matters here, a number from 0 to the largest int; the format gets the whole
    // context, options included.
    if (auto error = read_number(context.options, "seed", 0, std::numeric_limits<int>::max(), seed))
        return context.usage_error(*error);

    LoadResult loaded = load_input(context, args.front());
    if (!loaded.document) return loaded.status;
    std::optional<std::string> bytes = format->export_document(context, *loaded.document);
    // The format gave no bytes, so nothing is saved and OUT stays as it was.
    if (!bytes) return kRefused;
    SaveResult saved = save_interchange_file(*out, *bytes);
    if (!saved.ok) return context.usage_error(saved.error);
    return kSuccess;
}

}  // namespace vrx::cli
