#include "app/document_check.h"

#include "input/input_lib.h"
#include "input/terms_language.h"

namespace vrx {

bool has_term_language(DocKind kind) {
    return kind == DocKind::Terms || kind == DocKind::Equations || kind == DocKind::TruthTable ||
           kind == DocKind::PlaTable;
}

CNames document_names(const VlxDocument& doc) {
    CNames names(doc.params.variables, doc.params.functions, 0);
    if (doc.params.names != names_code::Default) {
        if (!doc.names.inputs.empty()) names.set_names(names_list::Variables, doc.names.inputs);
        if (!doc.names.functions.empty()) names.set_names(names_list::Functions, doc.names.functions);
        // Stored lists follow the counts; a damaged or foreign file may not.
        names.resize_names(names_list::Variables, doc.params.variables);
        names.resize_names(names_list::Functions, doc.params.functions);
    }
    return names;
}

TableSettings table_settings(const VlxDocument& doc) {
    TableSettings settings;
    std::visit(
        [&](const auto& payload) {
            if constexpr (std::is_base_of_v<TableFields, std::decay_t<decltype(payload)>>) {
                settings.kind = doc.kind() == DocKind::PlaTable ? TableKind::Pla : TableKind::Truth;
                settings.output_format = payload.output_format;
                settings.rest = payload.remaining_rows;
                settings.state_variables = payload.state_vars;
            }
        },
        doc.payload);
    return settings;
}

DocumentCheck check_document(const VlxDocument& doc, TermIntake* intake, Prompter& prompter, TableMode mode) {
    const std::string* body = body_text(doc);
    if (!body || !has_term_language(doc.kind())) return {CheckResult::failure(), {}};
    const std::vector<std::string> lines = split_lines(*body);
    switch (doc.kind()) {
        case DocKind::Terms: return {check_terms(lines, doc.params, intake, prompter), {}};
        case DocKind::Equations: {
            EquationsCheck checked = check_equations(lines, doc.params, document_names(doc), intake, prompter);
            return {checked.result, std::move(checked.functions)};
        }
        default: return {check_table(lines, doc.params, table_settings(doc), mode, intake, prompter).result, {}};
    }
}

}  // namespace vrx
