#include <ostream>

#include "app/file_io.h"
#include "app/vrx_doc.h"
#include "cli/cli.h"
#include "cli/interchange.h"

namespace vrx::cli {

int run_import(Context& context) {
    const auto& args = context.options.positional();
    if (args.size() != 1) return context.usage_error("import takes one FILE");
    std::optional<std::string> out = context.options.value("o");
    if (!out) return context.usage_error("import needs -o OUT.vlx");
    const InterchangeFormat* format = find_interchange_format(args.front());
    if (!format) return context.usage_error("import reads files ending in " + interchange_extensions());

    FileReadResult read = read_whole_file(args.front());
    if (!read.bytes) return context.usage_error(read.error);
    std::optional<VlxDocument> doc = format->import_document(context, *read.bytes);
    if (!doc) return kRefused;
    std::optional<CVrxDoc> file = CVrxDoc::new_document(doc->kind());
    *file->input() = std::move(*doc);
    return file->OnSaveDocument(*out, context.prompter) ? kSuccess : kUsage;
}

}  // namespace vrx::cli
