/*
 * Turns a command's FILE argument into a document in memory and writes documents back to disk. A
 * .vlx path goes through the open rules, while other input becomes a new document that gets its
 * options first and its body text after them; both routes end in the same LoadResult. load_input
 * adds the printing of usage errors, and load_state_table builds on it with a kind check and the
 * opening of the table. state_table_document and save_document serve the way back. A result
 * without a document holds kUsage with its text, or kRefused without one.
 */
#include "cli/document_source.h"

#include <filesystem>

#include "app/open_rules.h"
#include "app/state_table_document.h"
#include "app/vrx_doc.h"
#include "cli/cli.h"
#include "cli/input_file.h"
#include "cli/document_options.h"
#include "cli/latin1_text.h"
#include "cli/option_values.h"
#include "cli/options.h"
#include "cli/state_table_source.h"

namespace vrx::cli {

namespace {

LoadResult usage(std::string text) { return {std::nullopt, {}, kUsage, std::move(text)}; }

}  // namespace

LoadResult load_document(const std::string& path, const Options& options, Prompter& prompter,
                         std::span<const std::string_view> own) {
    DocumentOptions given;
    if (auto error = read_document_options(options, given)) return usage(*error);
    // The extension stays in the title: "work/adder.vlx" gives "adder.vlx".
    const std::string title =
        given.title ? *given.title : path == "-" ? std::string("stdin") : std::filesystem::path(path).filename().string();
    if (is_vlx_path(path)) {
        // Tested before the open rules, so that a missing file or a directory ends as a usage
        // error with the system's reason and not as kRefused.
        if (auto reason = unreadable_reason(path)) return usage(*reason);
        // Where the desktop opens nothing without a word, the command says why.
        if (OpenDecision decision = decide_open_path(path, {}); decision.action == OpenAction::RefuseSilently) {
            prompter.show(decision.message);
            return {std::nullopt, {}, kRefused, {}};
        }
        std::optional<OpenedDocument> opened = open_document_file(path, {}, prompter);
        // An opened file that holds no input document counts as refused too; the dereference below
        // relies on this test.
        if (!opened || !opened->document.input()) return {std::nullopt, {}, kRefused, {}};
        VlxDocument doc = *opened->document.input();
        if (auto error = apply_document_options(doc, options, given, DocumentRoute::Loaded, own)) return usage(*error);
        return {std::move(doc), title, kSuccess, {}};
    }

    const DocKind kind = given.kind.value_or(DocKind::Terms);
    std::optional<VlxDocument> doc = new_vlx_document(kind);
    if (!doc) return usage(std::string(kind_name(kind)) + " documents are not supported yet");
    doc->versionCode = program_version_code();
    // The options come before the body is read, so a wrong one is reported without waiting for
    // stdin.
    if (auto error = apply_document_options(*doc, options, given, DocumentRoute::TextBody, own)) return usage(*error);

    InputBytes read = read_input_file(path);
    if (!read.bytes) return usage(read.error);
    std::string error;
    std::optional<std::string> body = latin1_from_utf8_file(*read.bytes, path, error);
    if (!body) return usage(error);
    if (std::string* text = body_text(*doc)) *text = crlf_line_ends(*body);
    if (kind == DocKind::StateTable)
        if (auto error = check_codes_cover_states(*doc, options)) return usage(*error);
    return {std::move(doc), title, kSuccess, {}};
}

LoadResult load_input(Context& context, const std::string& path, std::span<const std::string_view> own) {
    LoadResult loaded = load_document(path, context.options, context.prompter, own);
    if (!loaded.document && loaded.status == kUsage) context.usage_error(loaded.error);
    return loaded;
}

int save_document(Context& context, VlxDocument doc, const std::string& path) {
    // The new file takes the kind of doc, and its empty input is then replaced whole. The kind has
    // to be read here, before the move empties doc.
    std::optional<CVrxDoc> file = CVrxDoc::new_document(doc.kind());
    *file->input() = std::move(doc);
    // Saving shows its own messages (automatic mode ended, the reason of a failed write).
    return file->OnSaveDocument(path, context.prompter) ? kSuccess : kUsage;
}

std::optional<VlxDocument> state_table_document(Context& context, CState& table) {
    VlxDocument doc = *new_vlx_document(DocKind::StateTable);
    // Without a password the table is stored directly and nothing can stop the call. With one,
    // SaveStateTable gets the --password value through CliPasswords, and its refusal leaves no
    // document.
    if (table.password.empty()) {
        store_into(doc, StoreStateTable(table));
        return doc;
    }
    CliPasswords passwords(context.options.value("password"));
    std::optional<SavedStateTable> saved = SaveStateTable(table, /*controlDown=*/true, passwords);
    if (!saved) return std::nullopt;
    store_into(doc, saved->stored);
    return doc;
}

std::optional<CState> load_state_table(Context& context, const std::string& path, std::string_view command,
                                       int& status, std::span<const std::string_view> own) {
    LoadResult loaded = load_input(context, path, own);
    // On success this leaves kSuccess in status; each failure below overwrites it with its own
    // code, kRefused for a table that could not be opened.
    status = loaded.status;
    if (!loaded.document) return std::nullopt;
    if (loaded.document->kind() != DocKind::StateTable) {
        status = context.usage_error(std::string(command) + " takes a state table");
        return std::nullopt;
    }
    std::optional<CState> table = open_state_table(*loaded.document, context.options, context.prompter);
    if (!table) status = kRefused;
    return table;
}

}  // namespace vrx::cli
