/*
 * Turns Berkeley PLA text into a PLA Table document. The reader parses the text, the names are
 * checked, and then each on-set cube, followed by each don't-care cube, becomes one row of the
 * payload's text. A parse error or a refused name ends the import with a message and no document.
 */
#include "interchange/pla_table_import.h"

#include "input/berkeley_pla.h"
#include "input/names.h"
#include "interchange/table_document.h"
#include "minimize/espresso/pla.h"
#include "terms/term_text.h"

namespace vrx {

PlaTableReading read_pla_table(std::string_view text) {
    PlaReadResult read = read_berkeley_pla(text);
    if (!read.pla) return {std::nullopt, read.error};
    const BerkeleyPla& pla = *read.pla;
    VlxDocument doc = *new_vlx_document(DocKind::PlaTable);
    doc.params.variables = static_cast<std::uint8_t>(pla.inputs);
    doc.params.functions = static_cast<std::uint8_t>(pla.outputs);
    doc.params.format = format_code::Binary;
    // The names pass the names dialog's check: a document cannot tell two equal names apart.
    if (auto error = names_dialog_error(pla.input_names, pla.output_names)) return {std::nullopt, std::string(*error)};
    if (auto name = name_with_control_character(pla.input_names, pla.output_names))
        return {std::nullopt, "Berkeley PLA: the name '" + *name + "' holds a control character."};
    // One given list is enough to store both, so a list the file left out goes in as it stands in
    // pla.
    if (pla.input_names_given || pla.output_names_given) {
        doc.params.names = names_code::Entered;
        doc.names = {pla.input_names, pla.output_names};
    }
    // std::get throws when the variant holds another payload, so this line depends on the kind
    // passed to new_vlx_document above.
    auto& table = std::get<PlaTablePayload>(doc.payload);
    table.output_format = format_code::Binary;
    table.remaining_rows = remaining_rows::ZeroTerms;
    for (const Cube& cube : pla.on.cubes)
        table.text += input_part_text(cube.data, cube.mask, pla.inputs) + ' ' +
                      output_part_text(cube.outputs, pla.outputs) + "\r\n";
    for (const Cube& cube : pla_dont_cares(pla).cubes)
        table.text += input_part_text(cube.data, cube.mask, pla.inputs) + ' ' +
                      dont_care_output_text(cube, pla.outputs) + "\r\n";
    return {std::move(doc), {}};
}

}  // namespace vrx
