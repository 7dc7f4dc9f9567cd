// Berkeley PLA files <-> PLA table documents (and truth tables, on export).

#include <algorithm>

#include "app/document_check.h"
#include "cli/cli.h"
#include "cli/interchange.h"
#include "input/berkeley_pla.h"
#include "input/names.h"
#include "minimize/cs_espres.h"
#include "minimize/espresso_pla.h"
#include "terms/term_text.h"

namespace vrx::cli {

namespace {

bool has_control_character(const std::string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](char ch) { return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F; });
}

// A PLA table row per cube: the on-set rows with their outputs, then the don't-care rows
// with '-' for the outputs they leave open. Unlisted rows are 0-terms, the file's off-set.
std::optional<VlxDocument> import_pla(Context& context, const std::string& bytes) {
    PlaReadResult read = read_berkeley_pla(bytes);
    if (!read.pla) {
        context.prompter.show(read.error);
        return std::nullopt;
    }
    const BerkeleyPla& pla = *read.pla;
    VlxDocument doc = *new_vlx_document(DocKind::PlaTable);
    doc.params.variables = static_cast<std::uint8_t>(pla.inputs);
    doc.params.functions = static_cast<std::uint8_t>(pla.outputs);
    doc.params.format = format_code::Binary;
    // The names pass the names dialog's check: a document cannot tell two equal names apart.
    if (auto error = names_dialog_error(pla.input_names, pla.output_names)) {
        context.prompter.show(std::string(*error));
        return std::nullopt;
    }
    // Names are printed in every report: control characters could drive the terminal.
    for (const NameList* names : {&pla.input_names, &pla.output_names})
        for (const std::string& name : *names)
            if (has_control_character(name)) {
                context.prompter.show("Berkeley PLA: the name '" + name + "' holds a control character.");
                return std::nullopt;
            }
    if (pla.input_names_given || pla.output_names_given) {
        doc.params.names = names_code::Entered;
        doc.names = {pla.input_names, pla.output_names};
    }
    auto& table = std::get<PlaTablePayload>(doc.payload);
    table.output_format = format_code::Binary;
    table.remaining_rows = remaining_rows::ZeroTerms;
    for (const Cube& cube : pla.on.cubes)
        table.text += input_part_text(cube.data, cube.mask, pla.inputs) + ' ' +
                      output_part_text(cube.outputs, pla.outputs) + "\r\n";
    for (const Cube& cube : pla_dont_cares(pla).cubes)
        table.text += input_part_text(cube.data, cube.mask, pla.inputs) + ' ' +
                      dont_care_output_text(cube, pla.outputs) + "\r\n";
    return doc;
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
