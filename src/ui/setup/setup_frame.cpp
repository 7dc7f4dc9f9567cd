#include "ui/setup/setup_frame.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QShortcut>

#include "base/prompter.h"
#include "setup/setup_strings.h"
#include "ui/setup/setup_about_dialog.h"
#include "ui/setup/status_dialog.h"
#include "ui/setup/welcome_dialog.h"

namespace vrx::setup {

namespace {

QString text_of(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

CSetupFrame::CSetupFrame(Prompter& prompter) : prompter_(prompter) {
    setObjectName(text_of(kMainClassName));
    setWindowTitle(text_of(kCaption));
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("E&xit"), this, &QWidget::close);
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("&About ..."), this, &CSetupFrame::about);
    for (const char* key : {"Alt+?", "Alt+/"})
        connect(new QShortcut(QKeySequence(QString::fromLatin1(key)), this), &QShortcut::activated, this,
                &CSetupFrame::about);
    status_ = std::make_unique<CStatusDlg>(prompter_);
    status_->setObjectName(QStringLiteral("status"));
}

CSetupFrame::~CSetupFrame() = default;

SetupOutcome CSetupFrame::install(const std::filesystem::path& source, FreeSpaceProbe& space,
                                  ProgramGroupService& groups) {
    setEnabled(false);
    SetupOutcome outcome = run_setup(source, *this, space, groups);
    setEnabled(true);
    return outcome;
}

void CSetupFrame::about() { CSetupAboutDlg(this).exec(); }

std::optional<std::string> CSetupFrame::ask_destination(const std::string& caption, const std::string& proposed) {
    // Without a parent: the main window is minimized and disabled while Setup runs.
    CWelcomeDlg welcome(text_of(caption), QString::fromLocal8Bit(proposed.c_str()));
    welcome.setWindowIcon(windowIcon());
    if (welcome.exec() != QDialog::Accepted) return std::nullopt;
    return welcome.destination().toLocal8Bit().toStdString();
}

void CSetupFrame::show_message(const std::string& text) {
    prompter_.ask(Prompt{text, Buttons::Ok, Icon::Information, std::string(kCaption), Answer::Ok});
}

void CSetupFrame::open_status(const std::string& caption) {
    status_->open_cleared(text_of(caption));
    resize(status_->sizeHint());
}

void CSetupFrame::close_status() { status_->hide(); }

void CSetupFrame::set_busy(bool busy) {
    if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
}

void CSetupFrame::set_operation(const std::string& text) { status_->set_operation(text_of(text)); }
void CSetupFrame::set_item(const std::string& text) { status_->set_item(QString::fromLocal8Bit(text.c_str())); }
void CSetupFrame::set_range(int range) { status_->set_range(range); }
void CSetupFrame::set_position(int position) { status_->set_position(position); }
void CSetupFrame::handle_pending() { QCoreApplication::processEvents(); }
bool CSetupFrame::cancelled() const { return status_->cancelled(); }

}  // namespace vrx::setup
