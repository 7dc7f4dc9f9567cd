#include "app/document_simplify.h"

#include "minimize/espresso/cs_espres.h"
#include "minimize/chart/cs_pi_pet.h"
#include "minimize/output_text.h"

namespace vrx {

PreparedSimplification prepare_simplification(const VlxDocument& doc, const SimplifyOptions& options,
                                              Prompter& prompter) {
    PreparedSimplification prepared;
    prepared.simplifier = create_simplifier(options);
    if (!prepared.simplifier || !has_term_language(doc.kind())) {
        prepared.simplifier.reset();
        prepared.check = CheckResult::failure();
        return prepared;
    }
    CSimplify& simplifier = *prepared.simplifier;
    simplifier.set_document_kind(doc.kind());

    const DocumentCheck checked = check_document(doc, &simplifier, prompter, TableMode::Simplification);
    prepared.check = checked.result;
    if (!checked) {
        prepared.simplifier.reset();
        return prepared;
    }
    // Constant equations hand over no terms: the PI chart takes them from the check.
    if (auto* pi_chart = dynamic_cast<CS_pi_pet*>(&simplifier)) {
        for (std::size_t f = 0; f < checked.equation_marks.size(); ++f) {
            const EquationMarks& marks = checked.equation_marks[f];
            if (marks.constant_one || marks.constant_zero)
                pi_chart->set_equation_constant(static_cast<int>(f), marks.constant_one);
        }
    }

    const CNames names = document_names(doc);
    prepared.report.kind = doc.kind();
    prepared.report.options = options;
    prepared.report.variables = names.names(names_list::Variables);
    prepared.report.functions = names.names(names_list::Functions);
    // The PLA Table form pastes the input window's header lines.
    if (auto* espresso = dynamic_cast<CS_espres*>(&simplifier))
        espresso->set_header_text(text_header_lines(prepared.report.variables, prepared.report.functions));
    simplifier.print_header = 0;
    simplifier.print_routine_line = true;
    return prepared;
}

SimplifyOutcome simplify_document(const VlxDocument& doc, const SimplifyOptions& options, OutputText& out,
                                  Prompter& prompter, StopFlag& stop) {
    PreparedSimplification prepared = prepare_simplification(doc, options, prompter);
    if (!prepared.simplifier) return prepared.check ? SimplifyOutcome::Unsupported : SimplifyOutcome::Refused;
    return run_and_report(*prepared.simplifier, std::move(prepared.report), out, prompter, stop);
}

SimplifyDocument simplify_document_kind(const VlxDocument& doc) {
    SimplifyDocument document;
    document.kind = doc.kind();
    document.variables = doc.params.variables;
    document.equations_in_pos = doc.kind() == DocKind::Equations && doc.params.format == '1';
    document.truth_table_rest = table_settings(doc).rest;
    return document;
}

}  // namespace vrx
