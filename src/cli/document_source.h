#pragma once
// Reads the FILE argument of a command: a .vlx document, or a plain-text body whose
// parameters come from the document options.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/vlx_document.h"
#include "sequential/state_table.h"

namespace vrx {
class Prompter;
}

namespace vrx::cli {

class Options;
struct Context;

struct LoadResult {
    std::optional<VlxDocument> document;
    std::string title;  // the file's base name, or --title
    int status = 0;     // when there is no document: the exit status (usage error or refusal)
    std::string error;  // a usage error's text; a refusal's message was already shown
};

// Reads the file (`-` for stdin). A .vlx file is opened by the file rules, whose messages
// go through the prompter; a text body (UTF-8, held as Latin-1) is a new document. Either
// takes the document options (cli/document_options.h); one that does not apply is a usage
// error. `own` are the options the command reads itself.
LoadResult load_document(const std::string& path, const Options& options, Prompter& prompter,
                         std::span<const std::string_view> own = {});

// load_document for a command: a usage error is printed too, so a caller without a document
// answers loaded.status.
LoadResult load_input(Context& context, const std::string& path, std::span<const std::string_view> own = {});

// Writes the document to a .vlx file as Save does (its messages shown): kSuccess, or kUsage
// when it could not be written.
int save_document(Context& context, VlxDocument doc, const std::string& path);

// The table as a document to save; a table that was protected stays protected with the
// password it was opened with. None when that password is not given (its message shown).
std::optional<VlxDocument> state_table_document(Context& context, CState& table);

// The state table of FILE, opened with --password; none when it cannot be read, is another
// kind ("COMMAND takes a state table") or stays locked, with the exit status in status.
std::optional<CState> load_state_table(Context& context, const std::string& path, std::string_view command,
                                       int& status, std::span<const std::string_view> own = {});

}  // namespace vrx::cli
