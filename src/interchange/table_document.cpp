/*
 * Builds a table document around rows that are already formatted, and looks for names holding
 * control characters. The two functions are independent: binary_table_document stores names
 * unchecked, so a caller that refuses such names has to ask first.
 */
#include "interchange/table_document.h"

#include <algorithm>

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
            // The visitor is compiled for each payload type, so the constexpr test keeps these
            // assignments away from types without the fields.
            if constexpr (std::is_base_of_v<TableFields, std::decay_t<decltype(payload)>>) {
                payload.output_format = format_code::Binary;
                payload.remaining_rows = remaining_rows::ZeroTerms;
                payload.text = std::move(rows);
            }
        },
        doc.payload);
    return doc;
}

std::optional<std::string> name_with_control_character(const NameList& inputs, const NameList& outputs) {
    // The unsigned cast below keeps Latin-1 bytes from 0x80 up from comparing as negative, hence
    // below 0x20.
    for (const NameList* names : {&inputs, &outputs})
        for (const std::string& name : *names)
            if (std::any_of(name.begin(), name.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F; }))
                return name;
    return std::nullopt;
}

}  // namespace vrx
