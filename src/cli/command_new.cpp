/*
 * Makes a document file from a text file, from an empty body, or from JSON. --from-json branches
 * off early into a function with its own checks. Otherwise load_input builds the document, a state
 * table can be protected with a password, and save_document writes the result.
 */
#include <ostream>

#include "app/vrx_doc.h"
#include "cli/cli.h"
#include "cli/document_source.h"
#include "cli/input_file.h"
#include "cli/json_document.h"
#include "cli/option_values.h"
#include "cli/output_path.h"
#include "cli/state_table_source.h"

namespace vrx::cli {

namespace {

// new --from-json J -o OUT.vlx: the document that `dump` printed as J.
int new_from_json(Context& context, const std::string& json, const std::string& out) {
    if (!context.options.positional().empty()) return context.usage_error("new --from-json takes no FILE");
    // The JSON file comes from an option, not from the positional arguments, so it is listed here
    // for the check that OUT is not an input.
    const std::string inputs[] = {json};
    if (auto error = output_path_error(out, inputs, OutputKind::Document)) return context.usage_error(*error);
    InputBytes read = read_input_file(json);
    if (!read.bytes) return context.usage_error(read.error);
    JsonDocument made = document_from_json(*read.bytes);
    if (!made.document) return context.usage_error(json + ": " + made.error);
    return save_document(context, std::move(*made.document), out);
}

}  // namespace

int run_new(Context& context) {
    const auto& args = context.options.positional();
    if (args.size() > 1) return context.usage_error("new takes at most one FILE");
    std::optional<std::string> out = context.options.value("o");
    if (!out) return context.usage_error("new needs -o OUT.vlx");
    // Has to branch before the path check below, which knows only the positional FILE.
    if (std::optional<std::string> json = context.options.value("from-json")) return new_from_json(context, *json, *out);
    if (auto error = output_path_error(*out, args, OutputKind::Document)) return context.usage_error(*error);

    // Without FILE the document starts with an empty body.
    LoadResult loaded = load_input(context, args.empty() ? std::string("/dev/null") : args.front());
    if (!loaded.document) return loaded.status;

    std::optional<std::string> password;  // checked when the document was read
    read_text(context.options, "password", password);
    if (password) {
        // Tested only when a password was given; without one, the document is saved as loaded,
        // whatever its kind.
        if (loaded.document->kind() != DocKind::StateTable)
            return context.usage_error("--password is taken by state tables only");
        if (password->empty() || password->size() > kMaxPasswordChars)
            return context.usage_error("--password takes 1 to 10 characters");
        // A table saved protected, as Save does with the Control key held.
        CState table = LoadStateTable(stored_state_table(*loaded.document));
        CliPasswords passwords(*password);
        // The document holds the table in stored form, so it is loaded, saved again with
        // protection and put back into the same document. This changes memory only, and a refusal
        // here leaves no file behind.
        std::optional<SavedStateTable> saved = SaveStateTable(table, /*controlDown=*/true, passwords);
        if (!saved) return kRefused;
        store_into(*loaded.document, saved->stored);
    }

    return save_document(context, std::move(*loaded.document), *out);
}

}  // namespace vrx::cli
