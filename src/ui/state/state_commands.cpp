// The commands of a State Table window: Change Parameters (dialog 107), State Reduction
// (dialog 124), State Assignment (dialog 123), Flip-Flop Equations (dialog 115) and
// Simplification (dialog 201), the StateTable Checker and Convert to PLA Table; and Convert to
// State Table of a PLA Table window made from a state machine.

#include <QApplication>
#include <QGuiApplication>

#include "app/solution_file.h"
#include "app/state_table_document.h"
#include "app/vrx_doc.h"
#include "base/prompter.h"
#include "input/input_lib.h"
#include "minimize/output_text.h"
#include "sequential/convert_to_pla.h"
#include "sequential/flip_flops.h"
#include "sequential/format_dialog.h"
#include "sequential/state_assignment.h"
#include "sequential/state_checker.h"
#include "sequential/state_reduction.h"
#include "sequential/state_table_passes.h"
#include "sequential/table_from_pla.h"
#include "ui/shell/command_ids.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/platform_messages.h"
#include "ui/shell/text_convert.h"
#include "ui/shell/vrx_app.h"
#include "ui/shell/wait_cursor.h"
#include "ui/state/state_dialogs.h"
#include "ui/state/state_view.h"
#include "ui/text/cin.h"
#include "ui/text/out_window.h"
#include "ui/text/simplify_dialog.h"

namespace vrx {

namespace {

// OpenSolutionFile: the Open dialog, then the chosen file read as a solution. Only a state
// table is accepted, and a protected one is unscrambled without its password.
class DialogSolutionSource final : public SolutionSource {
public:
    explicit DialogSolutionSource(CVrxApp& app) : app_(app) {}

    std::optional<OpenedSolution> OpenSolutionFile(Prompter& prompter) override {
        const QString path = app_.file_dialogs().open(QObject::tr("Open"), QStringLiteral("State Table (*.vlx);;All Files (*.*)"));
        if (path.isEmpty()) return std::nullopt;
        return open_solution_file(path.toStdString(), prompter);
    }

private:
    CVrxApp& app_;
};

}  // namespace

std::optional<bool> Cin::state_command_enabled(int id) const {
    const CStateView* table = state_view();
    switch (id) {
    case cmd::StateAssignment:
    case cmd::FlipFlopEquations:
    case cmd::StateChecker: return table && body_->has_text();
    case cmd::ConvertToPla:
        return table && body_->has_text() && table->state().params.headingMode != heading_mode::Entered;
    case cmd::ConvertToStateTable: {
        // A table made from a state machine: its first inputs and outputs are state variables.
        const TableSettings* settings = table ? nullptr : body_->table();
        return settings && settings->state_variables > 0 && body_->has_text();
    }
    default: return std::nullopt;
    }
}

bool Cin::run_state_command(int id) {
    switch (id) {
    case cmd::StateAssignment: state_assignment(); return true;
    case cmd::FlipFlopEquations: flip_flop_equations(); return true;
    case cmd::StateChecker: state_checker(); return true;
    case cmd::ConvertToPla: convert_to_pla(); return true;
    case cmd::ConvertToStateTable: convert_to_state_table(); return true;
    default: return false;
    }
}

void Cin::add_state_menu_commands(std::set<int>& commands) const {
    if (state_view()) {
        commands.insert({cmd::StateReduction, cmd::StateAssignment, cmd::FlipFlopEquations, cmd::StateChecker,
                         cmd::ConvertToPla});
    } else if (body_ && body_->table()) {
        commands.insert(cmd::ConvertToStateTable);  // disabled unless the table holds a state machine
    }
}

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
    CheckResult checked;
    {
        WaitCursor wait;
        checked = CheckForReduction(table, prompter);
    }
    if (!view.show_check(checked)) {  // the check formats the table or places the caret
        table.FreeRows();
        return;
    }
    CReductionDialog dialog(app_.mainFrame());
    if (dialog.exec() != QDialog::Accepted) {
        table.FreeRows();
        return;
    }
    // A reduced table in a new window joins this window's group, so a colour is always at hand.
    const bool colourFree = true;
    ReductionOutcome outcome;
    {
        WaitCursor wait;
        app_.stopFlag().take();  // an old stop request must not end this run
        const auto finish = dialog.exact() ? FinishExactStateReduction : FinishStateReduction;
        outcome = finish(table, dialog.target(), title().toStdString(), colourFree, prompter, &app_.stopFlag());
    }
    if (!outcome.done) return;
    if (!outcome.newTable) {
        view.show_model_text();  // overwritten in place
        write_header();
        return;
    }
    Cin* reduced = create_state_table(app_, std::move(*outcome.newTable), group_colour(),
                                      QString::fromStdString(outcome.newTitle));
    if (!reduced) return;
    // A new window's text is unsaved work.
    reduced->body()->set_edit_modified(true);
    app_.add_document_window(reduced);
}

void Cin::state_assignment() {
    CStateView& view = *state_view();
    Prompter& prompter = app_.prompter();
    view.pull();
    CState& table = view.state();
    if (!view.show_check(CheckForAssignment(table, prompter))) return;
    CAssignmentDialog dialog(AssignmentDialog::ForTable(table), prompter, app_.mainFrame());
    if (dialog.exec() == QDialog::Accepted) {
        QtStateDialogHost host(prompter, app_.mainFrame());
        {
            WaitCursor wait;
            ApplyAssignmentDialog(table, dialog.values(), host, prompter);
        }
        view.show_model_text();
        write_header();
        body_->set_edit_modified(true);
    }
    table.FreeRows();
}

void Cin::flip_flop_equations() {
    CStateView& view = *state_view();
    CState& table = view.state();
    CFlipFlopDialog flipFlops(FlipFlopDialog::ForTable(table), /*assignmentDialog=*/true, app_.mainFrame());
    if (flipFlops.exec() != QDialog::Accepted) return;
    if (ApplyFlipFlopDialog(table, flipFlops.values()) == FlipFlopAction::ShowAssignmentDialog) {
        state_assignment();
        return;
    }
    simplify_table();
}

void Cin::state_checker() {
    CStateView& view = *state_view();
    Prompter& prompter = app_.prompter();
    view.pull();
    DialogSolutionSource solutions(app_);
    std::optional<std::string> report;
    {
        WaitCursor wait;
        app_.stopFlag().take();
        report = RunChecker(view.state(), path().toStdString(), solutions, prompter, &app_.stopFlag());
    }
    view.show_model_text();  // the check may have formatted the table
    if (!report) return;
    COutWnd* output = app_.NewOutputWindow(*this, /*checker=*/true, /*jedec=*/false);
    if (!output) return;
    output->view()->output().append(*report);
    output->view()->show_written();
}

void Cin::convert_to_pla() {
    CStateView& view = *state_view();
    Prompter& prompter = app_.prompter();
    WaitCursor wait;
    if (Cin* previous = view.conversionWindow) {
        if (!AskClosePreviousConversion(previous->title().toStdString(), prompter)) return;
        if (!previous->close()) return;  // its save question was cancelled
    }
    view.pull();
    std::optional<PlaConversion> pla = ConvertStateTableToPla(view.state(), prompter);
    view.show_model_text();
    if (!pla) return;
    std::optional<CVrxDoc> document = CVrxDoc::new_document(DocKind::PlaTable);
    Cin* window = nullptr;
    if (document) {  // a converted window joins its source's group
        *document->input() = pla_conversion_document(*pla);
        window = create_opened(app_, std::move(*document), group_colour());
    }
    if (!window) {
        prompter.show(kFailedToCreate);
        return;
    }
    window->set_untitled_title(app_.next_untitled_title(DocKind::PlaTable));
    window->body()->set_edit_modified(true);  // a new window's text is unsaved work
    view.conversionWindow = window;
    app_.add_document_window(window);
}

void Cin::convert_to_state_table() {
    Prompter& prompter = app_.prompter();
    std::optional<CState> table;
    {
        WaitCursor wait;
        const std::vector<std::string> lines = split_lines(document_bytes(body_->toPlainText()));
        table = ConvertPlaToStateTable(lines, params(), *body_->table(), *names_, prompter);
    }
    if (!table) return;
    // A converted window joins its source's group.
    Cin* window = create_state_table(app_, std::move(*table), group_colour(), app_.next_untitled_title(DocKind::StateTable));
    if (!window) {
        prompter.show(kFailedToCreate);
        return;
    }
    window->body()->set_edit_modified(true);
    app_.add_document_window(window);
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
