#include <ostream>

#include "cli/cli.h"
#include "cli/document_source.h"
#include "cli/json_document.h"
#include "cli/state_table_source.h"

namespace vrx::cli {

int run_dump(Context& context) {
    const auto& args = context.options.positional();
    if (args.size() != 1) return context.usage_error("dump takes one FILE");
    const std::string& path = args.front();
    const bool crlf = context.options.has("crlf");

    LoadResult loaded = load_input(context, path);
    if (!loaded.document) return loaded.status;
    std::optional<VlxDocument>& doc = loaded.document;
    if (auto* table = std::get_if<StateTablePayload>(&doc->payload); table && table->isProtected) {
        // A protected table shows its text once the password is right.
        std::optional<CState> opened = open_state_table(*doc, context.options, context.prompter);
        if (!opened) return kRefused;
        table->text = opened->text;
    }
    context.out << document_to_json(*doc, crlf).dump(2) << '\n';
    return kSuccess;
}

}  // namespace vrx::cli
