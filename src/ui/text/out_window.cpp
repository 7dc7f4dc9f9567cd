#include "ui/text/out_window.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QtConcurrent/QtConcurrentRun>

#include "base/messages.h"
#include "base/prompter.h"
#include "minimize/simplify.h"
#include "ui/shell/command_ids.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/text_convert.h"
#include "ui/shell/vrx_app.h"
#include "ui/text/cin.h"
#include "ui/text/color_bar.h"

namespace vrx {

namespace {

constexpr int kColourBarWidth = 18;
// The bar of an output window that belongs to no group (an opened ".out" file).
const QColor kNoGroup(192, 192, 192);

// The JEDEC start and end characters (STX, ETX) have no glyph: the view shows them as their
// control pictures where the font has those, else by name.
struct ControlPicture {
    QChar byte;
    char32_t picture;
    const char* name;
};
constexpr ControlPicture kControlPictures[] = {{QChar(0x02), 0x2402, "<STX>"}, {QChar(0x03), 0x2403, "<ETX>"}};

}  // namespace

// --- Cout -------------------------------------------------------------------------------------

Cout::Cout(const QFont& font, QWidget* parent) : CEditView(font, parent) {
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

QString Cout::shown_text(std::string_view bytes) const {
    // The output itself keeps the bytes; only the view shows them this way.
    QString text = view_text(bytes);
    const QFontMetrics metrics(font());
    for (const ControlPicture& control : kControlPictures) {
        const QString shown = metrics.inFontUcs4(control.picture) ? QString(QChar(static_cast<char16_t>(control.picture)))
                                                                 : QString::fromLatin1(control.name);
        text.replace(control.byte, shown);
    }
    return text;
}

Cin* Cout::input_window() const { return input_; }
void Cout::set_input_window(Cin* window) { input_ = window; }

void Cout::set_output(OutputText output) {
    output_ = std::move(output);
    set_text(shown_text(output_.text()));
    shown_ = output_.text().size();
    shownText_ = output_.text();
}

void Cout::show_written() {
    const std::string& text = output_.text();
    if (text.size() == shown_) return;
    // Reports are appended; anything else (a writer that replaced earlier text) redraws all.
    const std::size_t shownBefore = shown_;
    const bool appended = text.size() > shown_ && shown_ == shownText_.size() &&
                          std::string_view(text).substr(0, shown_) == shownText_;
    if (appended) {
        QTextCursor cursor(document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(shown_text(std::string_view(text).substr(shownBefore)));
    } else {
        setPlainText(shown_text(text));
    }
    shown_ = text.size();
    shownText_ = text;
    set_edit_modified(true);
    moveCursor(QTextCursor::End);
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

// --- COutWnd ----------------------------------------------------------------------------------

COutWnd::COutWnd(CVrxApp& app, CVrxDoc document, const QColor& colour, const QString& untitledTitle)
    : CDocWindow(app, std::move(document), untitledTitle) {
    set_group_colour(colour);
    auto* host = new QWidget;
    bar_ = new CColorBar(host);
    bar_->setFixedWidth(kColourBarWidth);
    bar_->set_colour(colour.isValid() ? colour : kNoGroup, /*outputWindow=*/true);
    view_ = new Cout(app.mainFrame()->display_font(), host);
    view_->setObjectName(QStringLiteral("output"));
    auto* layout = new QHBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar_);
    layout->addWidget(view_);
    setWidget(host);
    setFocusProxy(view_);
    if (const std::string* text = this->document().text(); text && !text->empty()) view_->set_output(OutputText(*text));
    watch_view(view_);
    connect(&watcher_, &QFutureWatcher<int>::finished, this, &COutWnd::take_result);
}

COutWnd::~COutWnd() {
    // The window only goes while no worker runs; at program end a running worker is stopped
    // and waited for, so it never outlives what it works on.
    if (watcher_.isRunning()) {
        app_.stopFlag().request();
        watcher_.waitForFinished();
    }
}

std::set<int> COutWnd::menu_commands() const { return {cmd::MakeJedec, cmd::DownloadJedec}; }

bool COutWnd::store_view() {
    if (std::string* text = document().text()) *text = view_->output().text();
    return true;
}

bool COutWnd::may_close() {
    if (!simplification_running()) return true;
    app_.prompter().show(kSimplificationRunning);
    return false;
}

void COutWnd::start_simplification(std::unique_ptr<CSimplify> simplifier, ReportSetup report) {
    simplifier_ = std::move(simplifier);
    report_ = std::move(report);
    bar_->set_running(true);
    app_.mainFrame()->show_status(msg::SimplificationRunning);
    // The worker only computes; its result comes back through the watcher on this thread.
    CSimplify* work = simplifier_.get();
    StopFlag* stop = &app_.stopFlag();
    DeferredPrompter* prompter = &workerPrompter_;
    watcher_.setFuture(QtConcurrent::run([work, stop, prompter] { return simplification_worker(work, *stop, *prompter); }));
}

void COutWnd::take_result() {
    app_.mainFrame()->show_status(msg::IdleStatus);
    workerPrompter_.replay(app_.prompter());
    if (simplifier_ && simplifier_->thread_result() != 0) {
        ReportWriter writer(view_->output(), report_);
        writer.write_header(true, simplifier_->print_routine_line);
        simplifier_->display_results(writer, app_.stopFlag(), app_.prompter());
        view_->show_written();
    }
    simplifier_.reset();
    bar_->set_running(false);
    app_.mainFrame()->update_command_ui();
    emit simplification_done();
}

// --- CTextWnd ---------------------------------------------------------------------------------

CTextWnd::CTextWnd(CVrxApp& app, CVrxDoc document, const QString& untitledTitle)
    : CDocWindow(app, std::move(document), untitledTitle), view_(new Ctxt(app.mainFrame()->display_font())) {
    view_->setObjectName(QStringLiteral("text"));
    setWidget(view_);
    if (const std::string* text = this->document().text()) view_->set_text(view_text(*text));
    watch_view(view_);
}

}  // namespace vrx
