// The commands of a State Table window, run by its body: Change Parameters (dialog 107), State
// Reduction (dialog 124), State Assignment (dialog 123), Flip-Flop Equations (dialog 115) and
// Simplification (dialog 201), the StateTable Checker and Convert to PLA Table.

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

std::optional<bool> CStateView::command_enabled(int id) const {
    switch (id) {
    case cmd::StateReduction:
    case cmd::StateAssignment:
    case cmd::FlipFlopEquations:
    case cmd::StateChecker: return has_text();
    case cmd::ConvertToPla: return has_text() && model_.params.headingMode != heading_mode::Entered;
    default: return std::nullopt;
    }
}

bool CStateView::run_command(int id) {
    switch (id) {
    case cmd::StateReduction: reduction(); return true;
    case cmd::StateAssignment: assignment(); return true;
    case cmd::FlipFlopEquations: flip_flop_equations(); return true;
    case cmd::StateChecker: checker(); return true;
    case cmd::ConvertToPla: convert_to_pla(); return true;
    default: return false;
    }
}

void CStateView::add_menu_commands(std::set<int>& commands) const {
    commands.insert({cmd::StateReduction, cmd::StateAssignment, cmd::FlipFlopEquations, cmd::StateChecker,
                     cmd::ConvertToPla});
}

std::optional<bool> CStateView::change_parameters() {
    CStateView& view = *this;
    CState& table = view.state();
    CStateFormatDialog dialog(StateTableFormatDialog::From(table), window_.app().prompter(), window_.app().mainFrame());
    if (dialog.exec() != QDialog::Accepted) return false;
    const StateTableParams before = table.params;
    const auto headingValues = table.headingValues;
    const auto headingMasks = table.headingMasks;
    QtStateDialogHost host(window_.app().prompter(), window_.app().mainFrame());
    const bool rewrite = ApplyParameters(table, dialog.values(), /*newDocument=*/false, host, window_.app().prompter());
    if (rewrite) window_.write_header();
    view.apply_tab_stops(view);
    // Changed parameters are part of the document: they make it modified.
    if (rewrite || table.params != before || table.headingValues != headingValues || table.headingMasks != headingMasks)
        set_edit_modified(true);
    window_.app().mainFrame()->update_command_ui();
    return true;
}

void CStateView::reduction() {
    CStateView& view = *this;
    Prompter& prompter = window_.app().prompter();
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
    CReductionDialog dialog(window_.app().mainFrame());
    if (dialog.exec() != QDialog::Accepted) {
        table.FreeRows();
        return;
    }
    // A reduced table in a new window joins this window's group, so a colour is always at hand.
    const bool colourFree = true;
    CState checkedTable = table;  // as the check left it, for a reduction that merges nothing
    ReductionOutcome outcome;
    {
        WaitCursor wait;
        window_.app().stopFlag().take();  // an old stop request must not end this run
        const auto finish = dialog.exact() ? FinishExactStateReduction : FinishStateReduction;
        outcome = finish(table, dialog.target(), window_.title().toStdString(), colourFree, prompter, &window_.app().stopFlag());
    }
    if (!outcome.done) return;
    window_.app().mainFrame()->show_status(QString::fromLatin1(ReductionStatusText(outcome).c_str()));
    if (!outcome.newTable) {
        // Nothing merged: the table stays as it is, codes included, and is not modified.
        if (outcome.merged.empty()) {
            table = std::move(checkedTable);
            table.FreeRows();
        }
        view.show_model_text();  // overwritten in place
        window_.write_header();
        return;
    }
    Cin* reduced = window_.app().create_state_table_window(std::move(*outcome.newTable), window_.group_colour(),
                                                           QString::fromStdString(outcome.newTitle));
    if (!reduced) return;
    // A new window's text is unsaved work.
    reduced->body()->set_edit_modified(true);
    window_.app().add_document_window(reduced);
}

void CStateView::assignment() {
    CStateView& view = *this;
    Prompter& prompter = window_.app().prompter();
    view.pull();
    CState& table = view.state();
    if (!view.show_check(CheckForAssignment(table, prompter))) return;
    CAssignmentDialog dialog(AssignmentDialog::ForTable(table), prompter, window_.app().mainFrame());
    if (dialog.exec() == QDialog::Accepted) {
        QtStateDialogHost host(prompter, window_.app().mainFrame());
        {
            WaitCursor wait;
            ApplyAssignmentDialog(table, dialog.values(), host, prompter);
        }
        view.show_model_text();
        window_.write_header();
        set_edit_modified(true);
    }
    table.FreeRows();
}

void CStateView::flip_flop_equations() {
    CStateView& view = *this;
    CState& table = view.state();
    CFlipFlopDialog flipFlops(FlipFlopDialog::ForTable(table), /*assignmentDialog=*/true, window_.app().mainFrame());
    if (flipFlops.exec() != QDialog::Accepted) return;
    if (ApplyFlipFlopDialog(table, flipFlops.values()) == FlipFlopAction::ShowAssignmentDialog) {
        assignment();
        return;
    }
    simplify();
}

void CStateView::checker() {
    CStateView& view = *this;
    Prompter& prompter = window_.app().prompter();
    view.pull();
    DialogSolutionSource solutions(window_.app());
    std::optional<std::string> report;
    {
        WaitCursor wait;
        window_.app().stopFlag().take();
        report = RunChecker(view.state(), window_.path().toStdString(), solutions, prompter, &window_.app().stopFlag());
    }
    view.show_model_text();  // the check may have formatted the table
    if (!report) return;
    COutWnd* output = window_.app().NewOutputWindow(window_, /*checker=*/true, /*jedec=*/false);
    if (!output) return;
    output->view()->output().append(*report);
    output->view()->show_written();
}

void CStateView::convert_to_pla() {
    CStateView& view = *this;
    Prompter& prompter = window_.app().prompter();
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
        window = Cin::create_opened(window_.app(), std::move(*document), window_.group_colour());
    }
    if (!window) {
        prompter.show(kFailedToCreate);
        return;
    }
    window->set_untitled_title(window_.app().next_untitled_title(DocKind::PlaTable));
    window->body()->set_edit_modified(true);  // a new window's text is unsaved work
    view.conversionWindow = window;
    window_.app().add_document_window(window);
}

bool CStateView::simplify() {
    CStateView& view = *this;
    Prompter& prompter = window_.app().prompter();
    view.pull();
    CState& table = view.state();

    SimplifyDocument document;
    document.kind = DocKind::StateTable;
    document.variables = table.params.inputCount;
    document.state_variables = table.stateVarCount;
    CSimplifyDialog options(document, window_.app().mainFrame());
    if (options.exec() != QDialog::Accepted) return true;

    COutWnd* output = window_.simplification_output(options.options().routine == Routine::PiChart);
    if (!output) return true;
    {
        WaitCursor wait;
        window_.app().stopFlag().take();
        simplify_state_table(table, options.options(), output->view()->output(), prompter, window_.app().stopFlag());
    }
    output->view()->show_written();
    view.show_model_text();  // the check may have formatted the table
    return true;
}

}  // namespace vrx
