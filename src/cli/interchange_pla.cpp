// Berkeley PLA files <-> PLA table documents (and truth tables, on export).

#include "app/document_check.h"
#include "cli/cli.h"
#include "cli/interchange.h"
#include "input/berkeley_pla.h"
#include "input/names.h"
#include "interchange/pla_table_import.h"
#include "minimize/espresso/cs_espres.h"
#include "minimize/espresso/pla.h"
#include "terms/term_text.h"

namespace vrx::cli {

namespace {

std::optional<VlxDocument> import_pla(Context& context, const std::string& bytes) {
    PlaTableReading read = read_pla_table(bytes);
    return document_or_error(context, std::move(read.document), read.error);
}

// A table whose unlisted rows are don't-cares (what Convert to PLA Table makes) as a PLA of
// type fr: every listed row as it stands, its '0' outputs the off-set, so that everything the
// table leaves unlisted stays free for the minimizer. Rows in entry order.
std::string write_off_set_pla(const BerkeleyPla& header, const IList& pairs) {
    std::string rows;
    for (auto pair = pairs.rbegin(); pair != pairs.rend(); ++pair) {
        const std::optional<InputPart> in = read_input_part(pair->input, header.inputs);
        const std::optional<OutputPart> out = read_output_part(pair->output, header.outputs);
        if (!in || !out) continue;  // the document's check admits no such pair
        rows += input_part_text(in->data, in->mask, header.inputs) + ' ';
        for (int k = 0; k < header.outputs; ++k) {
            const std::uint32_t bit = std::uint32_t{1} << k;
            rows += (out->ones & bit) != 0 ? '1' : (out->dont_cares & bit) != 0 ? '-' : '0';
        }
        rows += '\n';
    }
    std::string text = ".i " + std::to_string(header.inputs) + "\n.o " + std::to_string(header.outputs) + "\n";
    const auto list = [&](const char* key, const std::vector<std::string>& names) {
        text += key;
        for (const std::string& name : names) text += ' ' + name;
        text += '\n';
    };
    if (header.input_names_given) list(".ilb", header.input_names);
    if (header.output_names_given) list(".ob", header.output_names);
    text += ".type fr\n.p " + std::to_string(pairs.size()) + "\n" + rows + ".e\n";
    return text;
}

// The table's on-set and don't-care set as Espresso reads them.
std::optional<std::string> export_pla(Context& context, const VlxDocument& doc) {
    if (doc.kind() != DocKind::PlaTable && doc.kind() != DocKind::TruthTable) {
        context.prompter.show("Only a PLA table or a truth table can be written as a Berkeley PLA.");
        return std::nullopt;
    }
    const char rest = table_settings(doc).rest;
    if (rest == remaining_rows::OneTerms) {
        context.prompter.show("Only a table whose unlisted rows are 0-terms or don't-cares can be written as a Berkeley PLA.");
        return std::nullopt;
    }
    CS_espres intake{SimplifyOptions{}};
    if (!check_document(doc, &intake, context.prompter, TableMode::Simplification)) return std::nullopt;

    const int n = doc.params.variables;
    const int m = doc.params.functions;
    const CNames names = document_names(doc);
    BerkeleyPla header;
    header.inputs = n;
    header.outputs = m;
    header.input_names = names.names(names_list::Variables);
    header.output_names = names.names(names_list::Functions);
    header.input_names_given = header.output_names_given = doc.params.names != names_code::Default;
    if (rest == remaining_rows::DontCares) return write_off_set_pla(header, intake.pairs());
    const EspressoCovers covers = build_espresso_covers(intake.pairs(), n, m, 0);
    return write_berkeley_pla(header, covers.f, covers.d);
}

constexpr std::string_view kExtensions[] = {".pla"};

}  // namespace

const InterchangeFormat& pla_format() {
    static const InterchangeFormat format{"Berkeley PLA", kExtensions, import_pla, export_pla};
    return format;
}

}  // namespace vrx::cli
