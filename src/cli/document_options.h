#pragma once
// The document options of the command line (--kind, --vars, --names, --codes, ...): read once,
// checked, and applied in one step to the document a command works on, whether it was made
// from a text body or loaded from a .vlx file. The step names an option that does not apply
// to the document, so that no option is silently dropped.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/vlx_document.h"
#include "input/names.h"
#include "storage/document_kind.h"

namespace vrx::cli {

class Options;

// What every document takes alike, read and checked before any file is read.
struct DocumentOptions {
    std::optional<DocKind> kind;  // --kind: the kind of a text body
    std::optional<NameList> names;
    std::optional<NameList> fnames;
    std::optional<NameList> svar_names;
    std::optional<std::string> title;     // Latin-1
    std::optional<std::string> password;  // Latin-1
};

// The names of every document option (without "--"): as `own` of a command whose options
// describe another of its files (check-graph's text solution, not its graph).
extern const std::string_view kDocumentOptionNames[21];

// Reads the options every document takes; the usage error's text when one is wrong.
std::optional<std::string> read_document_options(const Options& options, DocumentOptions& out);

// Where the document came from: a text body is a new document that the options describe; a
// loaded document keeps its parameters, and takes what may change on it (names, the state
// assignment, formats).
enum class DocumentRoute { TextBody, Loaded };

// Applies the document options to the document; the usage error's text, naming the option,
// when one is wrong or does not apply. `own` are options the command reads itself (simplify's
// --form, assign's --state-vars, ...): they describe a text body where they fit, are never
// applied to a loaded document, and are never reported as not applying.
std::optional<std::string> apply_document_options(VlxDocument& doc, const Options& options,
                                                  const DocumentOptions& given, DocumentRoute route,
                                                  std::span<const std::string_view> own);

// A new state table's --codes must give one code for each state, a row of its body read
// after the options; the usage error's text, or nothing.
std::optional<std::string> check_codes_cover_states(const VlxDocument& doc, const Options& options);

}  // namespace vrx::cli
