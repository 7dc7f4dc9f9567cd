// The Simplification command of a text input window: options dialog, a simplifier fed by the
// body's check, the size warning, the output window, and the background run.

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>

#include "base/prompter.h"
#include "minimize/simplify.h"
#include "ui/cin.h"
#include "ui/input_views.h"
#include "ui/main_frame.h"
#include "ui/out_window.h"
#include "ui/simplify_dialog.h"
#include "ui/vrx_app.h"

namespace vrx {

void Cin::simplification() {
    Prompter& prompter = app_.prompter();
    // One run per output window at a time: a second run would take the first one's report.
    if (output_ && output_->simplification_running()) {
        prompter.show(kSimplificationRunning);
        return;
    }

    CSimplifyDialog dialog(body_->simplify_document(), app_.mainFrame());
    if (dialog.exec() != QDialog::Accepted) return;
    const SimplifyOptions options = dialog.options();

    std::unique_ptr<CSimplify> simplifier = create_simplifier(options);
    if (!simplifier) {
        prompter.show("This simplification routine is not available.", Icon::Warning);
        return;
    }
    if (!body_->check(simplifier.get(), prompter)) return;
    if (!confirm_problem_size(*simplifier, prompter)) return;

    COutWnd* output = output_;
    if (output)
        app_.mainFrame()->activate_document_window(output);
    else
        output = app_.NewOutputWindow(*this, /*checker=*/false, /*jedec=*/false);
    if (!output) return;
    output->view()->set_input_window(this);
    output->view()->set_input_kind(kind_code(kind()));
    output->view()->set_pi_chart_report(options.routine == Routine::PiChart);

    // The multiple-output PLA report pastes the header lines.
    QApplication::clipboard()->setText(header_->toPlainText());

    simplifier->print_header = 0;
    simplifier->print_routine_line = true;
    ReportSetup report;
    report.kind = static_cast<InputKind>(kind_code(kind()));
    report.options = options;
    report.variables = names_->names(names_list::Variables);
    report.functions = names_->names(names_list::Functions);

    app_.stopFlag().take();  // an old stop request must not end the new run
    output->start_simplification(std::move(simplifier), std::move(report));
}

}  // namespace vrx
