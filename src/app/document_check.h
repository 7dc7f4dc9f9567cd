#pragma once
// Check Syntax of a text input document, and the hand-over of its terms to a simplifier:
// the one place that knows which language reads which kind.

#include <vector>

#include "app/vlx_document.h"
#include "input/check_result.h"
#include "input/equations_language.h"
#include "input/names.h"
#include "input/table_language.h"

namespace vrx {

class Prompter;
class TermIntake;

struct DocumentCheck {
    CheckResult result;
    std::vector<EquationMarks> equation_marks;  // Equations documents: the constant functions
    explicit operator bool() const { return result.ok; }
};

// Reads the document's body with its kind's language; with an intake, every term is handed
// over. State tables and the graph kinds are checked by their own routines.
DocumentCheck check_document(const VlxDocument& doc, TermIntake* intake, Prompter& prompter,
                             TableMode mode = TableMode::CheckSyntax);

// True for the kinds check_document reads.
bool has_term_language(DocKind kind);

// The document's names: the stored ones, or the defaults for its counts.
CNames document_names(const VlxDocument& doc);

// The view fields of a truth or PLA table document (defaults for other kinds).
TableSettings table_settings(const VlxDocument& doc);

}  // namespace vrx
