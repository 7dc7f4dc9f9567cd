// Berkeley PLA files <-> PLA table documents (and truth tables, on export).

#include "app/document_check.h"
#include "cli/cli.h"
#include "cli/interchange.h"
#include "input/berkeley_pla.h"
#include "input/names.h"
#include "interchange/pla_table_import.h"
#include "minimize/cs_espres.h"
#include "minimize/espresso_pla.h"

namespace vrx::cli {

namespace {

std::optional<VlxDocument> import_pla(Context& context, const std::string& bytes) {
    PlaTableReading read = read_pla_table(bytes);
    if (!read.document) {
        context.prompter.show(read.error);
        return std::nullopt;
    }
    return std::move(read.document);
}

// The table's on-set and don't-care set as Espresso reads them.
std::optional<std::string> export_pla(Context& context, const VlxDocument& doc) {
    if (doc.kind() != DocKind::PlaTable && doc.kind() != DocKind::TruthTable) {
        context.prompter.show("Only a PLA table or a truth table can be written as a Berkeley PLA.");
        return std::nullopt;
    }
    if (table_settings(doc).rest != remaining_rows::ZeroTerms) {
        context.prompter.show("Only a table whose unlisted rows are 0-terms can be written as a Berkeley PLA.");
        return std::nullopt;
    }
    CS_espres intake{SimplifyOptions{}};
    if (!check_document(doc, &intake, context.prompter, TableMode::Simplification)) return std::nullopt;

    const int n = doc.params.variables;
    const int m = doc.params.functions;
    const EspressoCovers covers = build_espresso_covers(intake.pairs(), n, m, 0);
    const CNames names = document_names(doc);
    BerkeleyPla header;
    header.inputs = n;
    header.outputs = m;
    header.input_names = names.names(names_list::Variables);
    header.output_names = names.names(names_list::Functions);
    header.input_names_given = header.output_names_given = doc.params.names != names_code::Default;
    return write_berkeley_pla(header, covers.f, covers.d);
}

constexpr std::string_view kExtensions[] = {".pla"};

}  // namespace

const InterchangeFormat& pla_format() {
    static const InterchangeFormat format{"Berkeley PLA", kExtensions, import_pla, export_pla};
    return format;
}

}  // namespace vrx::cli
