// Any text read as BLIF or as a CSV truth table gives a document or a message. A document
// read goes through its .vlx bytes unchanged; a CSV table also writes back as text that reads
// as the same table.

#include "app/vlx_document.h"
#include "counting_prompter.h"
#include "fuzz_targets.h"
#include "interchange/blif.h"
#include "interchange/csv_truth_table.h"

namespace vrx::fuzz {

namespace {

Finding through_vlx(const VlxDocument& doc, const char* format) {
    VlxWriteResult bytes = write_vlx(doc);
    if (!bytes.bytes) return std::string("a document read from ") + format + " cannot be saved";
    VlxReadResult read = read_vlx(*bytes.bytes);
    if (!read.document) return std::string("a document read from ") + format + " does not open again";
    VlxWriteResult again = write_vlx(*read.document);
    if (again.bytes != bytes.bytes) return std::string("a document read from ") + format + " opens changed";
    return std::nullopt;
}

}  // namespace

Finding read_blif_model(std::string_view data) {
    BlifReading read = read_blif(data);
    if (!read.document) return read.error.empty() ? Finding("a refused BLIF model has no message") : std::nullopt;
    return through_vlx(*read.document, "BLIF");
}

Finding read_csv_round_trip(std::string_view data) {
    CsvReading read = read_csv_truth_table(data);
    if (!read.document) return read.error.empty() ? Finding("a refused CSV table has no message") : std::nullopt;
    if (Finding finding = through_vlx(*read.document, "CSV")) return finding;
    CountingPrompter prompter;
    std::optional<std::string> written = write_csv_truth_table(*read.document, prompter);
    if (!written) return "a table read from CSV cannot be written: " + (prompter.texts.empty() ? std::string() : prompter.texts.front());
    CsvReading again = read_csv_truth_table(*written);
    if (!again.document) return "a written CSV table does not read back: " + again.error;
    if (write_csv_truth_table(*again.document, prompter) != written) return std::string("a written CSV table reads back changed");
    return std::nullopt;
}

}  // namespace vrx::fuzz
