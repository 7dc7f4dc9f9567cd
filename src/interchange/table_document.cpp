#include "interchange/table_document.h"

namespace vrx {

VlxDocument binary_table_document(DocKind kind, const NameList& inputs, const NameList& outputs, std::string rows) {
    VlxDocument doc = *new_vlx_document(kind);
    doc.params.variables = static_cast<std::uint8_t>(inputs.size());
    doc.params.functions = static_cast<std::uint8_t>(outputs.size());
    doc.params.format = format_code::Binary;
    doc.params.names = names_code::Entered;
    doc.names = {inputs, outputs};
    std::visit(
        [&](auto& payload) {
            if constexpr (std::is_base_of_v<TableFields, std::decay_t<decltype(payload)>>) {
                payload.output_format = format_code::Binary;
                payload.remaining_rows = remaining_rows::ZeroTerms;
                payload.text = std::move(rows);
            }
        },
        doc.payload);
    return doc;
}

}  // namespace vrx
