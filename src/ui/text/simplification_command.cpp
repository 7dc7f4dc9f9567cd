// The Simplification command of a text input window: options dialog, the simplifier prepared
// from a snapshot of the window's document, the size warning, the output window, and the
// background run.

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>

#include "app/document_simplify.h"
#include "base/prompter.h"
#include "minimize/simplify.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/vrx_app.h"
#include "ui/text/cin.h"
#include "ui/text/input_views.h"
#include "ui/text/out_window.h"
#include "ui/text/simplify_dialog.h"

namespace vrx {

void Cin::simplification() {
    Prompter& prompter = app_.prompter();
    // One run per output window at a time: a second run would take the first one's report.
    if (output_ && output_->simplification_running()) {
        prompter.show(kSimplificationRunning);
        return;
    }
    if (body_ && body_->simplify()) return;  // a state table's own Simplification

    const VlxDocument doc = snapshot();
    CSimplifyDialog dialog(simplify_document_kind(doc), app_.mainFrame());
    if (dialog.exec() != QDialog::Accepted) return;
    const SimplifyOptions options = dialog.options();

    PreparedSimplification prepared = prepare_simplification(doc, options, prompter);
    if (!prepared.simplifier) {
        if (prepared.check.caret) {
            body_->place_caret(*prepared.check.caret);
            body_->setFocus();
        }
        return;
    }
    if (!confirm_problem_size(*prepared.simplifier, prompter)) return;

    COutWnd* output = simplification_output(options.routine == Routine::PiChart);
    if (!output) return;

    // The header lines also go to the clipboard, to be pasted with the report elsewhere.
    QApplication::clipboard()->setText(header_->toPlainText());

    app_.stopFlag().take();  // an old stop request must not end the new run
    output->start_simplification(std::move(prepared.simplifier), std::move(prepared.report));
}

COutWnd* Cin::simplification_output(bool pi_chart_report) {
    COutWnd* output = output_;
    if (output)
        app_.mainFrame()->activate_document_window(output);
    else
        output = app_.NewOutputWindow(*this, /*checker=*/false, /*jedec=*/false);
    if (!output) return nullptr;
    output->view()->set_input_window(this);
    output->view()->set_input_kind(kind_code(kind()));
    output->view()->set_pi_chart_report(pi_chart_report);
    return output;
}

}  // namespace vrx
