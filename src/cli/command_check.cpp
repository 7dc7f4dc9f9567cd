#include <ostream>

#include "cli/cli.h"
#include "cli/document_source.h"
#include "app/document_check.h"

namespace vrx::cli {

namespace {

void write_body(std::ostream& out, const std::string& body, bool crlf) {
    for (char ch : body)
        if (crlf || ch != '\r') out << ch;
    if (!body.empty() && body.back() != '\n') out << (crlf ? "\r\n" : "\n");
}

}  // namespace

int run_check(Context& context) {
    const auto& args = context.options.positional();
    if (args.size() != 1) return context.usage_error("check takes one FILE");
    LoadResult loaded = load_document(args.front(), context.options, context.prompter);
    if (!loaded.document) return loaded.status == kUsage ? context.usage_error(loaded.error) : loaded.status;
    const VlxDocument& doc = *loaded.document;
    const std::string& body = *body_text(doc);

    if (!has_term_language(doc.kind()))
        return context.usage_error(std::string("checking ") + std::string(kind_name(doc.kind())) +
                                   " documents is not supported yet");
    CheckResult result = check_document(doc, nullptr, context.prompter).result;
    if (!result) {
        if (context.options.has("where") && result.caret)
            context.err << "at line " << result.caret->line + 1 << ", column " << result.caret->column + 1 << '\n';
        return kRefused;
    }
    if (context.options.has("print")) write_body(context.out, body, context.options.has("crlf"));
    return kSuccess;
}

}  // namespace vrx::cli
