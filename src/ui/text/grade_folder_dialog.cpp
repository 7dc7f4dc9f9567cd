/*
 * Lets the user type or browse for a solution and a folder, and offers Grade only while both
 * fields hold something other than spaces. Every change of either field, typed or set by a browse
 * button, comes through textChanged to update_grade_button(). The caller reads choice() after the
 * dialog is accepted. Whether the paths exist is not tested here.
 */
#include "ui/text/grade_folder_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vrx {

CGradeFolderDialog::CGradeFolderDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Grade Folder"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(tr("Grades every document in a folder and its subfolders (.vlx and .txt files) against "
                                "a solution, each by the checker of its kind."),
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* grid = new QGridLayout;
    solution_ = new QLineEdit(this);
    solution_->setObjectName(QStringLiteral("solution"));
    solution_->setMinimumWidth(fontMetrics().averageCharWidth() * 48);
    folder_ = new QLineEdit(this);
    folder_->setObjectName(QStringLiteral("folder"));
    auto* solutionLabel = new QLabel(tr("&Solution:"), this);
    // A buddy receives the focus when the label's mnemonic is pressed: Alt+S goes to the solution
    // field, and Alt+F to the folder field in the same way.
    solutionLabel->setBuddy(solution_);
    auto* folderLabel = new QLabel(tr("&Folder of submissions:"), this);
    folderLabel->setBuddy(folder_);
    auto* browseSolution = new QPushButton(tr("&Browse..."), this);
    auto* browseFolder = new QPushButton(tr("B&rowse..."), this);
    grid->addWidget(solutionLabel, 0, 0);
    grid->addWidget(solution_, 0, 1);
    grid->addWidget(browseSolution, 0, 2);
    grid->addWidget(folderLabel, 1, 0);
    grid->addWidget(folder_, 1, 1);
    grid->addWidget(browseFolder, 1, 2);
    layout->addLayout(grid);

    // By default Tab follows the order of creation, which would visit both fields before both
    // browse buttons; these calls make it go row by row.
    setTabOrder(solution_, browseSolution);
    setTabOrder(browseSolution, folder_);
    setTabOrder(folder_, browseFolder);

    partial_ = new QCheckBox(tr("Grade state graphs by the &Partial Graph Checker (graphs may leave transitions out)"), this);
    layout->addWidget(partial_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    // The accept role makes this button raise the box's accepted signal, which is connected to
    // accept() below.
    grade_ = buttons->addButton(tr("&Grade"), QDialogButtonBox::AcceptRole);
    grade_->setDefault(true);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(browseSolution, &QPushButton::clicked, this, &CGradeFolderDialog::browse_solution);
    connect(browseFolder, &QPushButton::clicked, this, &CGradeFolderDialog::browse_folder);
    connect(solution_, &QLineEdit::textChanged, this, &CGradeFolderDialog::update_grade_button);
    connect(folder_, &QLineEdit::textChanged, this, &CGradeFolderDialog::update_grade_button);
    // Both fields start empty and no textChanged has been sent yet, so the button needs this first
    // call to start disabled.
    update_grade_button();
}

// Trims as update_grade_button() does, so a choice accepted through the Grade button has neither
// path empty.
GradeFolderChoice CGradeFolderDialog::choice() const {
    return {solution_->text().trimmed(), folder_->text().trimmed(), partial_->isChecked()};
}

void CGradeFolderDialog::browse_solution() {
    const QString path =
        QFileDialog::getOpenFileName(this, tr("Solution"), solution_->text(), tr("Vorlix Input (*.vlx)"));
    // An empty path means the file dialog was cancelled; both fields then stay as they were.
    if (path.isEmpty()) return;
    // A folder already entered is kept. With an empty one, choosing /course/week3/solution.vlx
    // also fills in /course/week3.
    solution_->setText(path);
    // The class is often kept beside the solution.
    if (folder_->text().isEmpty()) folder_->setText(QFileInfo(path).absolutePath());
}

void CGradeFolderDialog::browse_folder() {
    // Opens at the folder entered so far, and a cancelled dialog leaves that entry alone.
    const QString path = QFileDialog::getExistingDirectory(this, tr("Folder of Submissions"), folder_->text());
    if (!path.isEmpty()) folder_->setText(path);
}

void CGradeFolderDialog::update_grade_button() {
    grade_->setEnabled(!solution_->text().trimmed().isEmpty() && !folder_->text().trimmed().isEmpty());
}

}  // namespace vrx
