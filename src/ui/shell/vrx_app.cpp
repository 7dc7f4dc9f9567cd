#include "ui/shell/vrx_app.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QThread>

#include "base/messages.h"
#include "base/prompter.h"
#include "base/version.h"
#include "ui/kmap/ckmap_view.h"
#include "ui/pal/jedec_command.h"
#include "ui/print/printing.h"
#include "ui/shell/about_dialog.h"
#include "ui/shell/doc_window.h"
#include "ui/shell/command_ids.h"
#include "ui/shell/command_target.h"
#include "ui/shell/help_browser.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/program_icon.h"
#include "ui/text/edit_view.h"

namespace vrx {

namespace {

CVrxApp* theApp = nullptr;

constexpr char kNoHelp[] = "No help available for this item/window.";

// Installed while the stop test lets pending events through: the user's input and window close
// requests are dropped so no command runs in the middle of a computation; Esc and Ctrl+period
// become the stop request.
class StopKeyFilter final : public QObject {
public:
    explicit StopKeyFilter(StopFlag& flag) : flag_(flag) { qApp->installEventFilter(this); }
    ~StopKeyFilter() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape ||
                (key->key() == Qt::Key_Period && key->modifiers().testFlag(Qt::ControlModifier)))
                flag_.request();
        }
        return dynamic_cast<QInputEvent*>(event) != nullptr || (event->type() == QEvent::Close && event->spontaneous());
    }

private:
    StopFlag& flag_;
};

std::unique_ptr<QSettings> open_settings(const QString& file) {
    return file.isEmpty() ? std::make_unique<QSettings>() : std::make_unique<QSettings>(file, QSettings::IniFormat);
}

}  // namespace

CVrxApp::CVrxApp(Prompter& prompter, Options options)
    : prompter_(prompter),
      options_(std::move(options)),
      settings_(open_settings(options_.settingsFile)),
      versionCode_(version_code(message_text(msg::Version))) {
    theApp = this;
}

CVrxApp::~CVrxApp() {
    // The JEDEC commands go first: the windows that close with the main window no longer
    // report to them.
    jedec_.reset();
    help_.reset();
    mainFrame_.reset();
    if (theApp == this) theApp = nullptr;
}

CVrxApp* CVrxApp::instance() { return theApp; }

bool CVrxApp::InitInstance(const QStringList& arguments) {
    mainFrame_ = std::make_unique<CMainFrame>(prompter_, *settings_, options_.startupTime);
    mainFrame_->setWindowIcon(program_icon());
    jedec_ = std::make_unique<CJedecCommands>(JedecCommandHost{
        prompter_, *mainFrame_, *settings_, [this](Cin* input, const QString& title, const QColor& colour) {
            return input ? NewOutputWindow(*input, /*checker=*/false, /*jedec=*/true) : new_output_window(title, colour);
        }});
    // The help window belongs to the program: it goes when the main window closes.
    QObject::connect(mainFrame_.get(), &CMainFrame::closed, mainFrame_.get(), [this] {
        if (help_) help_->close();
    });
    mainFrame_->set_command_handler(cmd::AppAbout, [this] { OnAppAbout(); });
    mainFrame_->set_command_handler(cmd::ContextHelp, [this] { OnContextHelp(); });
    // The toolbar's help button gives the help of the active window, as F1 does.
    mainFrame_->set_command_handler(cmd::ContextHelpMode, [this] { OnContextHelp(); },
                                    [this] { return mainFrame_->active_document_window() != nullptr; });
    mainFrame_->set_command_handler(cmd::Stop, [this] { stopFlag_.request(); });
    mainFrame_->set_command_handler(cmd::HelpContents, [this] { OnHelpContents(); });
    mainFrame_->set_command_handler(cmd::HelpFinder, [this] { OnHelpFinder(); });
    install_document_commands();
    install_print_commands(*this);
    install_practice_command(*this);
    mainFrame_->set_command_handler(cmd::MakeJedec, [this] { jedec_->make(); }, [this] { return jedec_->can_make(); });
    mainFrame_->set_command_handler(cmd::DownloadJedec, [this] { jedec_->download(); },
                                    [this] { return jedec_->can_download(); });

    pendingOpenPath_ = arguments.join(QLatin1Char(' ')).trimmed();

    mainFrame_->show_restored();
    mainFrame_->show_startup();
    if (!pendingOpenPath_.isEmpty()) OpenDocumentFile(pendingOpenPath_);
    return true;
}

bool CVrxApp::IsBusy() const { return mainFrame_ && !mainFrame_->free_group_colour().has_value(); }

void CVrxApp::SetDocumentCommand(int id, std::function<void()> handler) {
    if (mainFrame_) mainFrame_->set_command_handler(id, std::move(handler), [this] { return CanCreateDocument(); });
}

bool CVrxApp::IsStopRequested() {
    if (QThread::currentThread() == qApp->thread()) {
        StopKeyFilter filter(stopFlag_);
        QCoreApplication::processEvents();
    }
    if (!stopFlag_.take()) return false;
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    return true;
}

void CVrxApp::OnAppAbout() {
    CAboutDlg dialog(mainFrame_.get());
    dialog.exec();
}

void CVrxApp::OnContextHelp() {
    // The focused input view names its topic; anything else has no help of its own.
    // With the focus elsewhere in the window (its header, its colour bar), the window's own view answers.
    if (QMdiSubWindow* active = mainFrame_->active_document_window()) {
        // A window that answers F1 itself (the drawn documents) does so for the help button too.
        if (auto* target = dynamic_cast<CommandTarget*>(active); target && target->command_enabled(cmd::ContextHelp).value_or(false)) {
            target->on_command(cmd::ContextHelp);
            return;
        }
        const auto* view = dynamic_cast<const CEditView*>(QApplication::focusWidget());
        if (!view || view->help_context() == 0)
            if (const auto* window = dynamic_cast<const CDocWindow*>(active)) view = window->edit_view();
        if (view && view->help_context() != 0) {
            ShowHelpContext(view->help_context());
            return;
        }
    }
    prompter_.beep();
    prompter_.show(kNoHelp);
}

void CVrxApp::OnHelpContents() {
    if (!help_) help_ = std::make_unique<CHelpBrowser>();
    help_->show_contents();
}

void CVrxApp::OnHelpFinder() {
    if (!help_) help_ = std::make_unique<CHelpBrowser>();
    help_->show_finder();
}

void CVrxApp::ShowHelpContext(int context) {
    if (!help_) help_ = std::make_unique<CHelpBrowser>();
    if (!help_->show_context(context)) help_->show_contents();
}

}  // namespace vrx
