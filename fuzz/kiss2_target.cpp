// Any text read as KISS2 gives a state table or a message. A table read goes into a document
// and out of its .vlx bytes again, passes the check, and its KISS2 text reads back as a table
// that writes the same text.

#include "app/state_table_document.h"
#include "app/vlx_document.h"
#include "counting_prompter.h"
#include "fuzz_targets.h"
#include "sequential/kiss2.h"
#include "sequential/table_storage.h"

namespace vrx::fuzz {

namespace {

// The table through a document's bytes, as import and a later open take it.
std::optional<CState> through_document(CState& table) {
    VlxDocument doc = *new_vlx_document(DocKind::StateTable);
    store_into(doc, StoreStateTable(table));
    VlxWriteResult bytes = write_vlx(doc);
    if (!bytes.bytes) return std::nullopt;
    VlxReadResult read = read_vlx(*bytes.bytes);
    if (!read.document) return std::nullopt;
    return LoadStateTable(stored_state_table(*read.document));
}

}  // namespace

Finding read_kiss2_round_trip(std::string_view data) {
    Kiss2Reading read = ReadKiss2(data);
    if (!read.table) return std::nullopt;
    std::optional<CState> opened = through_document(*read.table);
    if (!opened) return std::string("an imported machine does not go through a document");
    CountingPrompter prompter;
    std::optional<std::string> written = WriteKiss2(*opened, prompter);
    if (!written) return "an imported machine fails the check: " + (prompter.texts.empty() ? std::string() : prompter.texts.front());
    Kiss2Reading again = ReadKiss2(*written);
    if (!again.table) return "a written machine does not read back: " + again.error;
    std::optional<std::string> rewritten = WriteKiss2(*again.table, prompter);
    if (rewritten != written) return std::string("a written machine reads back changed");
    return std::nullopt;
}

}  // namespace vrx::fuzz
