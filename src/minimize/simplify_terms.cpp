/*
 * Takes a Terms document from input lines to a written report. The lines are checked and handed to
 * a new simplifier in one pass, then run_and_report asks about size, minimizes and displays. Each
 * stage that can stop the work has its own outcome.
 */
#include "minimize/simplify_terms.h"

#include "input/names.h"
#include "input/terms_language.h"
#include "minimize/espresso/cs_espres.h"
#include "minimize/report_writer.h"
#include "minimize/simplify.h"

namespace vrx {

namespace {

// Takes fewer names than asked for when the list is shorter, so the iterator cannot pass its end.
ReportNames first_names(const NameList& names, std::size_t count)
{
    return ReportNames(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(std::min(count, names.size())));
}

}  // namespace

// The simplifier lives only for this call. The document kind is set before the check feeds it
// terms, and the header text is built before setup is moved away; the cast gives null for a
// simplifier that is not CS_espres, which then gets no header.
SimplifyOutcome simplify_terms(const std::vector<std::string>& lines, const InputParams& params, const CNames& names,
                               const SimplifyOptions& options, OutputText& out, Prompter& prompter, StopFlag& stop)
{
    std::unique_ptr<CSimplify> simplifier = create_simplifier(options);
    simplifier->set_document_kind(DocKind::Terms);
    if (!check_terms(lines, params, simplifier.get(), prompter))
        return SimplifyOutcome::Refused;

    ReportSetup setup;
    setup.kind = DocKind::Terms;
    setup.options = options;
    setup.variables = first_names(names.names(names_list::Variables), params.variables);
    setup.functions = first_names(names.names(names_list::Functions), params.functions);
    // The PLA Table form pastes the input window's header lines.
    if (auto* espresso = dynamic_cast<CS_espres*>(simplifier.get()))
        espresso->set_header_text(text_header_lines(setup.variables, setup.functions));
    return run_and_report(*simplifier, std::move(setup), out, prompter, stop);
}

SimplifyOutcome run_and_report(CSimplify& simplifier, ReportSetup report, OutputText& out, Prompter& prompter,
                               StopFlag& stop)
{
    if (!confirm_problem_size(simplifier, prompter))
        return SimplifyOutcome::Declined;
    if (!simplifier.run(stop, prompter))
        return SimplifyOutcome::RunFailed;
    // Created only after a successful run, so a declined or failed run adds no header to the
    // output. If the display fails later, the header already written stays.
    ReportWriter writer(out, std::move(report));
    writer.write_header(true, simplifier.print_routine_line);
    if (!simplifier.display_results(writer, stop, prompter))
        return SimplifyOutcome::DisplayFailed;
    return SimplifyOutcome::Written;
}

}  // namespace vrx
