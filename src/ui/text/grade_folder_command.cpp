/*
 * Takes a confirmed choice through to a results window: the folder is checked, the solution
 * loaded, the submissions listed and graded on worker threads, and the rows handed to a new
 * window. A step that cannot go on returns nullptr before the next one starts, after a message
 * unless the user cancelled the password entry. The window thread stays in a polling loop during
 * grading, so events are still handled and Cancel can reach the run.
 */
#include "ui/text/grade_folder_command.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressDialog>

#include "base/prompter.h"
#include "grade/grade_run.h"
#include "grade/grader.h"
#include "grade/submission_files.h"
#include "sequential/state_messages.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/vrx_app.h"
#include "ui/shell/wait_cursor.h"
#include "ui/state/state_dialogs.h"
#include "ui/text/grade_folder_dialog.h"
#include "ui/text/grade_results_window.h"

namespace vrx {

namespace {

constexpr auto kPoll = std::chrono::milliseconds(30);

// The first load uses the options as they came. If a password is already set when the loader asks
// for one, that password was wrong, so the message appears from the second round on. The options
// are a copy, so the caller's never receive the password.
std::shared_ptr<const grade::Grader> open_solution(CVrxApp& app, const std::string& path, grade::GradeOptions options,
                                                   PasswordSource& passwords) {
    grade::SolutionLoad load;
    for (;;) {
        {
            // The inner scope ends the wait cursor before a message or the password entry opens.
            WaitCursor wait;
            load = grade::load_solution(path, options, app.stopFlag());
        }
        if (!load.needsPassword) break;
        if (options.password) app.prompter().show(std::string(state_msg::InvalidPassword), Icon::Error);
        options.password = passwords.enter_password();
        if (!options.password) return nullptr;
    }
    if (!load.grader) app.prompter().show("The solution cannot be used for grading: " + load.error + ".", Icon::Error);
    return load.grader;
}

// The rows are graded on worker threads while the progress dialog keeps the window answering.
std::vector<grade::GradeRow> run_with_progress(CVrxApp& app, std::shared_ptr<const grade::Grader> grader,
                                               const std::vector<std::string>& files, bool& stopped) {
    const int total = static_cast<int>(files.size());
    grade::GradeRun run(std::move(grader), files, 0);
    QProgressDialog progress(QCoreApplication::translate("vrx", "Grading %1 submissions...").arg(total),
                             QCoreApplication::translate("vrx", "Cancel"), 0, total, app.mainFrame());
    progress.setWindowTitle(QCoreApplication::translate("vrx", "Grading"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    // With automatic reset or close, reaching the maximum would hide the dialog while the loop
    // below is still waiting for the run to finish.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    while (!run.wait_for(kPoll)) {
        progress.setValue(static_cast<int>(run.done()));
        QCoreApplication::processEvents();
        // Cancelling does not leave the loop: it goes on until wait_for() reports the end, and
        // only then are the rows read. wasCanceled() stays true, so cancel() may be called on
        // several rounds.
        if (progress.wasCanceled()) run.cancel();
    }
    // Asked of the run and not of the dialog, since the note about a stopped run has to match what
    // the run did.
    stopped = run.cancelled();
    return run.rows();
}

}  // namespace

CGradeResultsWindow* grade_folder_choice(CVrxApp& app, const GradeFolderChoice& choice, PasswordSource& passwords) {
    Prompter& prompter = app.prompter();
    if (!QFileInfo(choice.folder).isDir()) {
        prompter.show("The folder " + choice.folder.toStdString() + " does not exist.", Icon::Error);
        return nullptr;
    }
    const std::string solutionPath = choice.solution.toStdString();
    grade::GradeOptions options;
    options.partial = choice.partial;
    std::shared_ptr<const grade::Grader> grader = open_solution(app, solutionPath, options, passwords);
    if (!grader) return nullptr;

    const std::vector<std::string> files = grade::submission_files({choice.folder.toStdString()}, solutionPath);
    if (files.empty()) {
        prompter.show("The folder holds no documents to grade (.vlx and .txt files).", Icon::Information);
        return nullptr;
    }
    bool stopped = false;
    std::vector<grade::GradeRow> rows = run_with_progress(app, std::move(grader), files, stopped);
    // The table names each submission by its place in the folder.
    const QDir folder(choice.folder);
    // For the folder /class, the file /class/a/x.vlx becomes a/x.vlx. The full path is gone from
    // the row after this.
    for (grade::GradeRow& row : rows)
        row.file = QDir::fromNativeSeparators(folder.relativeFilePath(QString::fromStdString(row.file))).toStdString();
    // A run stopped after 12 of 40 files gives "Stopped: 12 of 40 submissions graded."; a full run
    // leaves the note empty. The count has to be taken here, before the rows are moved into the
    // window.
    const QString note = stopped ? QCoreApplication::translate("vrx", "Stopped: %1 of %2 submissions graded.")
                                       .arg(rows.size())
                                       .arg(files.size())
                                 : QString();

    auto* window = new CGradeResultsWindow(std::move(rows), choice.solution, choice.folder, note, app.file_dialogs(), prompter);
    QMdiArea* area = app.mainFrame()->mdi_area();
    // The window is created without a parent; the workspace area takes ownership here, and closing
    // the window deletes it.
    area->addSubWindow(window);
    window->resize(area->width() * 4 / 5, area->height() * 4 / 5);
    window->show();
    app.mainFrame()->activate_document_window(window);
    return window;
}

void grade_folder(CVrxApp& app) {
    CGradeFolderDialog dialog(app.mainFrame());
    if (dialog.exec() != QDialog::Accepted) return;
    // The command asks through a Qt dialog; grade_folder_choice() takes the source as a parameter,
    // so another one can supply the passwords.
    QtPasswordSource passwords(app.mainFrame());
    grade_folder_choice(app, dialog.choice(), passwords);
}

}  // namespace vrx
