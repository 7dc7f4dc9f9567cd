#pragma once
// The Simplification command on a text input document, without windows: a simplifier fed by
// the document's check, the size warning, the run and the report. The desktop runs the same
// steps with the run on a worker thread.

#include <memory>

#include "app/document_check.h"
#include "minimize/report_writer.h"
#include "minimize/simplify.h"
#include "minimize/simplify_terms.h"

namespace vrx {

class OutputText;
class Prompter;
class StopFlag;

struct PreparedSimplification {
    std::unique_ptr<CSimplify> simplifier;  // none when the document was refused
    CheckResult check;                      // where the check failed, for the caret
    ReportSetup report;
};

// Creates the routine's simplifier and hands it the document's terms (with an Equations
// document's constant functions). The refusal's message was shown when there is no simplifier.
PreparedSimplification prepare_simplification(const VlxDocument& doc, const SimplifyOptions& options,
                                              Prompter& prompter);

// The whole command: prepare, size warning, run, report appended to `out`.
SimplifyOutcome simplify_document(const VlxDocument& doc, const SimplifyOptions& options, OutputText& out,
                                  Prompter& prompter, StopFlag& stop);

// The dialog's view of the document (its kind, variables, form and unlisted-row value).
SimplifyDocument simplify_document_kind(const VlxDocument& doc);

}  // namespace vrx
