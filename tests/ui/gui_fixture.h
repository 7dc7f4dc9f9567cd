#pragma once
// What the desktop program's tests share: the application with a scripted prompter, scripted
// file dialogs and a private settings file, and a script of answers for modal dialogs.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <deque>
#include <functional>
#include <memory>

#include "support/scripted_prompter.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/vrx_app.h"
#include "ui/text/cin.h"
#include "ui/text/input_views.h"

namespace vrx::test {

// Answers modal dialogs in order: each step waits for a modal dialog with its title, then acts
// on it (fill fields, press OK or Cancel). Steps left over when the script ends fail the test.
class DialogScript : public QObject {
public:
    using Step = std::function<void(QDialog&)>;

    DialogScript() {
        connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start(5);
    }
    void expect(const QString& title, Step step) { steps_.push_back({title, std::move(step)}); }
    bool done() const { return steps_.empty(); }
    QStringList seen;  // titles of the dialogs handled

private:
    void poll() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog == last_) {
            waiting_ = 0;
            return;
        }
        if (steps_.empty() || dialog->windowTitle() != steps_.front().first) {
            // A dialog nobody expects is closed after a while, so the test fails instead of hanging.
            if (++waiting_ > 600) {
                seen << QStringLiteral("unexpected: ") + dialog->windowTitle();
                dialog->reject();
                waiting_ = 0;
            }
            return;
        }
        waiting_ = 0;
        auto step = std::move(steps_.front().second);
        steps_.pop_front();
        last_ = dialog;
        // A dialog made later at the same address (a box on the stack, asked again) is a new one.
        connect(dialog, &QObject::destroyed, this, [this, dialog] {
            if (last_ == dialog) last_ = nullptr;
        });
        seen << dialog->windowTitle();
        step(*dialog);
        if (dialog->isVisible() && dialog->result() == QDialog::Accepted) return;
        // A dialog that stayed open (refused its input) may be handled again by the next step.
        if (dialog->isVisible()) last_ = nullptr;
    }

    QTimer timer_;
    std::deque<std::pair<QString, Step>> steps_;
    // Guarded: a dialog run again after a refusal may be a new object at the old one's address.
    QPointer<QDialog> last_;
    int waiting_ = 0;
};

// Sets a line edit of a dialog, found by object name.
inline void set_field(QDialog& dialog, const char* name, const QString& text) {
    auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
    QVERIFY2(edit, name);
    edit->setText(text);
}

inline void click(QDialog& dialog, const char* name) {
    auto* button = dialog.findChild<QAbstractButton*>(QString::fromLatin1(name));
    QVERIFY2(button, name);
    button->click();
}

class GuiFixture {
public:
    GuiFixture() {
        QVERIFY(dir_.isValid());
        app_ = std::make_unique<CVrxApp>(prompter, CVrxApp::Options{std::chrono::hours(1), path("vorlix.ini")});
        app_->set_file_dialogs({[this](const QString&, const QString&) { return next_path(); },
                                [this](const QString&, const QString& suggested, const QString&) {
                                    suggestedNames << suggested;
                                    return next_path();
                                }});
        app_->InitInstance({});
        frame()->remove_startup();
        frame()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame()));
    }

    CVrxApp& app() { return *app_; }
    CMainFrame* frame() { return app_->mainFrame(); }
    QString path(const QString& name) const { return dir_.filePath(name); }

    // Runs a command by its key on the main window.
    void key(QKeySequence sequence) {
        // Accelerators work in the active window only: a closed dialog may have left none active.
        if (QApplication::activeWindow() != frame()) {
            frame()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(frame()));
        }
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : frame();
        QTest::keySequence(target, sequence);
    }

    ScriptedPrompter prompter;
    std::deque<QString> filePaths;  // answers of the file dialogs, in order ("" = Cancel)
    QStringList suggestedNames;     // the names the Save As dialog suggested

private:
    QString next_path() {
        if (filePaths.empty()) return {};
        QString path = filePaths.front();
        filePaths.pop_front();
        return path;
    }

    QTemporaryDir dir_;
    std::unique_ptr<CVrxApp> app_;
};

// A new Terms window made by Ctrl+R and dialog 104, holding the body; none when that failed.
inline Cin* new_terms_window(GuiFixture& gui, int variables, const QString& body) {
    DialogScript script;
    script.expect("INPUT TERMS FORMAT", [=](QDialog& dialog) {
        set_field(dialog, "ctl204", QString::number(variables));
        dialog.accept();
    });
    gui.key(QKeySequence("Ctrl+R"));
    auto* window = dynamic_cast<Cin*>(gui.frame()->active_document_window());
    if (!script.done() || !window) return nullptr;
    window->body()->setPlainText(body);
    return window;
}

}  // namespace vrx::test
