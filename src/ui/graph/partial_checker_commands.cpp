// The Partial Graph Checker (Ctrl+Shift+G) and Select New Solution File (Ctrl+Shift+N) of a
// state graph window: the student's graph against a solution state table, read from the file
// chosen once and remembered while the window is open; the report goes to a new output window
// "_C". The commands register themselves with the graph windows.

#include <QApplication>
#include <QObject>

#include "app/solution_file.h"
#include "base/prompter.h"
#include "graph/partial_checker.h"
#include "ui/graph/cgraph.h"
#include "ui/graph/conversion_commands.h"
#include "ui/graph/graph_view_registry.h"
#include "ui/graph/st_graph.h"
#include "ui/shell/command_ids.h"
#include "ui/shell/vrx_app.h"
#include "ui/text/out_window.h"

namespace vrx {

namespace {

// The solution file of a graph window, kept as its child.
class SolutionName : public QObject {
public:
    explicit SolutionName(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("solutionName")); }
    QString path;
};

SolutionName& solution_name(Cgraph& window) {
    auto* name = window.findChild<SolutionName*>(QStringLiteral("solutionName"), Qt::FindDirectChildrenOnly);
    return name ? *name : *new SolutionName(&window);
}

QString solution_path(const Cgraph& window) {
    const auto* name = window.findChild<SolutionName*>(QStringLiteral("solutionName"), Qt::FindDirectChildrenOnly);
    return name ? name->path : QString();
}

QString ask_solution_file(CVrxApp& app) {
    return app.file_dialogs().open(QObject::tr("Open the Solution State Table"),
                                   QStringLiteral("State Table (*.vlx);;All Files (*.*)"));
}

bool has_states(const Cgraph& window) {
    const CStGraph* view = state_graph_view(window);
    return view && !view->graph().states.empty();
}

bool is_state_graph(const Cgraph& window) { return window.kind() == DocKind::StateGraph; }

void partial_graph_checker(Cgraph& window) {
    CVrxApp& app = window.app();
    Prompter& prompter = app.prompter();
    SolutionName& name = solution_name(window);
    if (name.path.isEmpty()) {
        // Select New Solution File without a remembered name: the file is chosen and opened.
        const QString chosen = ask_solution_file(app);
        if (chosen.isEmpty()) return;
        name.path = chosen;
    }
    std::optional<OpenedSolution> solution = open_solution_file(name.path.toStdString(), prompter);
    if (!solution) return;

    GraphConversionView shown(window);
    std::optional<std::string> report;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        app.stopFlag().take();
        report = RunPartialGraphChecker(state_graph_view(window)->graph(), window.params(), window.path().toStdString(),
                                        *solution, prompter, shown, &app.stopFlag());
        QApplication::restoreOverrideCursor();
    }
    window.refresh();
    if (!report) return;
    COutWnd* output = app.new_output_window(derived_graph_title(window, "_C"), window.group_colour());
    if (!output) return;
    output->view()->output().append(*report);
    output->view()->show_written();
    output->view()->set_edit_modified(true);
}

// With a solution remembered: forget it and ask for the next one, which the next check opens.
void select_new_solution_file(Cgraph& window) {
    SolutionName& name = solution_name(window);
    name.path.clear();
    name.path = ask_solution_file(window.app());
}

const GraphCommandRegistration checker({cmd::PartialGraphChecker, has_states, partial_graph_checker, is_state_graph});
const GraphCommandRegistration newSolution(
    {cmd::SelectNewSolutionFile, [](const Cgraph& w) { return has_states(w) && !solution_path(w).isEmpty(); },
     select_new_solution_file, is_state_graph});

}  // namespace

}  // namespace vrx
