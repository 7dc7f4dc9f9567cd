// The commands of a State Table window: Change Parameters (dialog 107), State Reduction
// (dialog 124) and Simplification into flip-flop and output equations (dialogs 201 and 115).

#include <QApplication>
#include <QGuiApplication>

#include "base/prompter.h"
#include "minimize/output_text.h"
#include "sequential/flip_flops.h"
#include "sequential/format_dialog.h"
#include "sequential/state_reduction.h"
#include "sequential/state_table_passes.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/vrx_app.h"
#include "ui/state/state_dialogs.h"
#include "ui/state/state_view.h"
#include "ui/text/cin.h"
#include "ui/text/out_window.h"
#include "ui/text/simplify_dialog.h"

namespace vrx {

namespace {

// The wait cursor while a routine runs on the window thread.
struct WaitCursor {
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

bool Cin::change_state_parameters() {
    CStateView& view = *state_view();
    CState& table = view.state();
    CStateFormatDialog dialog(StateTableFormatDialog::From(table), app_.prompter(), app_.mainFrame());
    if (dialog.exec() != QDialog::Accepted) return false;
    const StateTableParams before = table.params;
    const auto headingValues = table.headingValues;
    const auto headingMasks = table.headingMasks;
    QtStateDialogHost host(app_.prompter(), app_.mainFrame());
    const bool rewrite = ApplyParameters(table, dialog.values(), /*newDocument=*/false, host, app_.prompter());
    if (rewrite) write_header();
    view.apply_tab_stops(view);
    // Changed parameters are part of the document: they make it modified.
    if (rewrite || table.params != before || table.headingValues != headingValues || table.headingMasks != headingMasks)
        body_->set_edit_modified(true);
    app_.mainFrame()->update_command_ui();
    return true;
}

void Cin::state_reduction() {
    CStateView& view = *state_view();
    Prompter& prompter = app_.prompter();
    view.pull();
    CState& table = view.state();
    bool checked = false;
    {
        WaitCursor wait;
        checked = CheckForReduction(table, prompter);
    }
    view.show_model_text();  // the check formats the table
    if (!checked) {
        table.FreeRows();
        return;
    }
    CReductionDialog dialog(app_.mainFrame());
    if (dialog.exec() != QDialog::Accepted) {
        table.FreeRows();
        return;
    }
    const bool colourFree = app_.mainFrame()->free_group_colour().has_value();
    ReductionOutcome outcome;
    {
        WaitCursor wait;
        app_.stopFlag().take();  // an old stop request must not end this run
        outcome = FinishStateReduction(table, dialog.target(), title().toStdString(), colourFree, prompter,
                                       &app_.stopFlag());
    }
    if (!outcome.done) return;
    if (!outcome.newTable) {
        view.show_model_text();  // overwritten in place
        write_header();
        return;
    }
    const std::optional<QColor> colour = app_.mainFrame()->free_group_colour();
    Cin* reduced = colour ? create_state_table(app_, std::move(*outcome.newTable), *colour,
                                               QString::fromStdString(outcome.newTitle))
                          : nullptr;
    if (!reduced) return;
    // A new window's text is unsaved work.
    reduced->body()->set_edit_modified(true);
    app_.add_document_window(reduced);
}

void Cin::simplify_table() {
    CStateView& view = *state_view();
    Prompter& prompter = app_.prompter();
    view.pull();
    CState& table = view.state();

    SimplifyDocument document;
    document.kind = DocKind::StateTable;
    document.variables = table.params.inputCount;
    document.state_variables = table.stateVarCount;
    CSimplifyDialog options(document, app_.mainFrame());
    if (options.exec() != QDialog::Accepted) return;
    // The flip-flop type; the state assignment dialog is not offered by this window.
    CFlipFlopDialog flipFlops(FlipFlopDialog::ForTable(table), /*assignmentDialog=*/false, app_.mainFrame());
    if (flipFlops.exec() != QDialog::Accepted) return;
    if (ApplyFlipFlopDialog(table, flipFlops.values()) != FlipFlopAction::Simplify) return;

    COutWnd* output = simplification_output(options.options().routine == Routine::PiChart);
    if (!output) return;
    {
        WaitCursor wait;
        app_.stopFlag().take();
        simplify_state_table(table, options.options(), output->view()->output(), prompter, app_.stopFlag());
    }
    output->view()->show_written();
    view.show_model_text();  // the check may have formatted the table
}

}  // namespace vrx
