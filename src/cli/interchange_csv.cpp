// CSV truth tables <-> Truth Table documents.

#include "cli/cli.h"
#include "cli/interchange.h"
#include "interchange/csv_truth_table.h"

namespace vrx::cli {

namespace {

std::optional<VlxDocument> import_csv(Context& context, const std::string& bytes) {
    CsvReading read = read_csv_truth_table(bytes);
    return document_or_error(context, std::move(read.document), read.error);
}

// The kind of doc is not tested here; the writer gets the document as it is, with the prompter for
// its messages.
std::optional<std::string> export_csv(Context& context, const VlxDocument& doc) {
    return write_csv_truth_table(doc, context.prompter);
}

constexpr std::string_view kExtensions[] = {".csv"};

}  // namespace

const InterchangeFormat& csv_format() {
    // The format keeps only a view of kExtensions, which works because that array lives as long as
    // the program.
    static const InterchangeFormat format{"CSV truth table", kExtensions, import_csv, export_csv};
    return format;
}

}  // namespace vrx::cli
