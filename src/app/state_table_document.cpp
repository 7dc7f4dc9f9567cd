#include "app/state_table_document.h"

#include "input/table_language.h"

namespace vrx {

StoredStateTable stored_state_table(const VlxDocument& doc) {
    return {doc.params, doc.names.inputs, doc.names.functions, std::get<StateTablePayload>(doc.payload)};
}

void store_into(VlxDocument& doc, const StoredStateTable& stored) {
    doc.params = stored.params;
    doc.names = {stored.inputNames, stored.outputNames};
    doc.payload = stored.payload;
}

VlxDocument pla_conversion_document(const PlaConversion& pla) {
    VlxDocument doc = *new_vlx_document(DocKind::PlaTable);
    doc.params.variables = static_cast<std::uint8_t>(pla.inputs);
    doc.params.functions = static_cast<std::uint8_t>(pla.outputs);
    doc.params.format = format_code::Binary;
    doc.params.names = names_code::Entered;
    doc.names = {pla.inputNames, pla.outputNames};
    auto& payload = std::get<PlaTablePayload>(doc.payload);
    payload.output_format = format_code::Binary;
    payload.remaining_rows = remaining_rows::DontCares;
    payload.state_vars = static_cast<std::uint16_t>(pla.stateVars);
    for (const std::string& line : pla.lines) payload.text += line + "\r\n";
    return doc;
}

}  // namespace vrx
