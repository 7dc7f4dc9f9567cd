// The help as a user meets it: every command of the menus and keys has a page that describes it,
// no page says a feature is missing, F1 opens the page of the window it is pressed in, and the
// help window goes when the main window closes.

#include <QAction>
#include <QFile>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTextBrowser>

#include "ui/graph/cgraph.h"
#include "ui/gui_fixture.h"
#include "ui/kmap/ckmap_view.h"
#include "ui/shell/command_ids.h"
#include "ui/shell/help_browser.h"
#include "ui/shell/help_index.h"

namespace vrx::test {

namespace {

// Words of a page that says a feature does not exist.
const QStringList kMissingFeature{QStringLiteral("this version"), QStringLiteral("not available"),
                                  QStringLiteral("not yet"), QStringLiteral("not implemented"),
                                  QStringLiteral("cannot be created")};

// Returns the first phrase found, ignoring case, so that the failure message can name it; an empty
// string means that none occurs.
QString missing_feature_words(const QString& page)
{
    const QString text = help_page_text(page);
    for (const QString& words : kMissingFeature)
        if (text.contains(words, Qt::CaseInsensitive))
            return words;
    return {};
}

// Walks into submenus and appends their commands. An action that merely opens a submenu is left
// out, as it has no help page of its own to look for. Repeated calls add to the same list.
void collect(const QList<QAction*>& actions, QList<QAction*>& commands)
{
    for (QAction* action : actions) {
        if (action->isSeparator())
            continue;
        if (action->menu())
            collect(action->menu()->actions(), commands);
        else
            commands << action;
    }
}

// Gives the file name without folder or anchor, so "kmap.html#keys" would read "kmap.html". A
// browser that is hidden or not yet created gives an empty string, which lets a test tell a fresh
// page from a stale one.
QString shown_page(GuiFixture& gui)
{
    CHelpBrowser* help = gui.app().help_browser();
    return help && help->isVisible() ? help->browser()->source().fileName() : QString();
}

}  // namespace

// Each slot builds its own GuiFixture, so an open help window or document does not carry over to
// the next. The first slot checks the table of pages against the commands; the others press keys
// and trigger commands and look at the browser that appears.
class HelpTest : public QObject {
    Q_OBJECT

private slots:
    void everyCommandHasAPageThatDescribesIt()
    {
        GuiFixture gui;
        // A window open, so the Window menu lists it.
        QVERIFY(gui.app().OpenDocumentFile(QStringLiteral(VRX_TEST_DATA_DIR "/app/terms_1_3.vlx")));
        QList<QAction*> commands;
        for (QAction* menu : gui.frame()->menuBar()->actions()) {
            // The signal is sent by hand because the Window menu fills its list when it opens, and
            // no menu is really opened here.
            emit menu->menu()->aboutToShow();
            collect(menu->menu()->actions(), commands);
        }
        // The frame's own actions add commands that are reached by key. One that is also in a menu
        // is checked twice, which does no harm.
        collect(gui.frame()->actions(), commands);
        // Guards the loop below, which would pass without testing anything if the menus had come
        // out empty.
        QVERIFY(commands.size() > 50);
        for (QAction* action : commands) {
            const QString name = action->text();
            const QVariant id = action->property(kCommandProperty);
            QVERIFY2(id.isValid(), qPrintable(name + " carries no command number"));
            // The result names a page and possibly a place in it; null means that the command has
            // no entry.
            const char* page = command_help_page(id.toInt());
            QVERIFY2(page, qPrintable(name + " has no help page"));
            QVERIFY2(help_page_has_anchor(QString::fromLatin1(page)), page);
        }
        // The other direction: a listed topic must have a page with text, even if no command leads
        // to it.
        for (const HelpTopic& topic : help_topics()) {
            const QString page = QString::fromLatin1(topic.page);
            QVERIFY2(!help_page_text(page).isEmpty(), topic.page);
            QVERIFY2(missing_feature_words(page).isEmpty(), qPrintable(page + ": " + missing_feature_words(page)));
        }
    }

    void f1OpensThePageOfTheWindow()
    {
        GuiFixture gui;
        // The output file is made here and closed before it is opened as a document, so that its
        // contents are on disk.
        QFile output(gui.path(QStringLiteral("report.out")));
        QVERIFY(output.open(QIODevice::WriteOnly));
        output.write("F = A B.\r\n");
        output.close();
        const struct {
            QString file;
            QString page;
        } cases[] = {
            {QStringLiteral(VRX_TEST_DATA_DIR "/app/terms_1_3.vlx"), QStringLiteral("terms.html")},
            {QStringLiteral(VRX_TEST_DATA_DIR "/graph/mealy_counter6.vlx"), QStringLiteral("state_graph.html")},
            {QStringLiteral(VRX_TEST_DATA_DIR "/sm/example.vlx"), QStringLiteral("sm_chart.html")},
            {QStringLiteral(VRX_TEST_DATA_DIR "/kmap/kmap_four.vlx"), QStringLiteral("kmap.html")},
            {output.fileName(), QStringLiteral("output.html")},
        };
        for (const auto& c : cases) {
            QVERIFY2(gui.app().OpenDocumentFile(c.file), qPrintable(c.file));
            gui.key(QKeySequence(Qt::Key_F1));
            QCOMPARE(shown_page(gui), c.page);
            // Hiding the browser makes shown_page() empty, so the next case cannot pass on the
            // page of this one.
            gui.app().help_browser()->hide();
            // The document goes too, leaving the next file's window as the active one.
            gui.frame()->active_document_window()->close();
        }
        // With a document window open, F1 must not fall back to a message.
        QVERIFY(gui.prompter.texts().empty());

        // A map in tutorial mode: the tutor's page, also from the toolbar's help button.
        QVERIFY(gui.app().OpenDocumentFile(QStringLiteral(VRX_TEST_DATA_DIR "/kmap/kmap_four.vlx")));
        auto* window = dynamic_cast<Cgraph*>(gui.frame()->active_document_window());
        QVERIFY(window);
        // A cast to a reference throws if the view is of another kind, so no separate check is
        // needed.
        auto& view = dynamic_cast<CKMapView&>(*window->view());
        view.enter_tutorial(TutorialOptions{});
        gui.key(QKeySequence(Qt::Key_F1));
        QCOMPARE(shown_page(gui), QStringLiteral("tutor.html"));
        // Screenshots are for looking: VRX_SHOT_DIR names a folder for them.
        if (const QString shots = qEnvironmentVariable("VRX_SHOT_DIR"); !shots.isEmpty())
            gui.app().help_browser()->grab().save(shots + "/help-tutor.png");
        // Without this the tutor page from F1 would still be showing and would satisfy the last
        // check.
        gui.app().help_browser()->hide();
        gui.frame()->command(cmd::ContextHelpMode)->trigger();
        QCOMPARE(shown_page(gui), QStringLiteral("tutor.html"));
    }

    void closingTheMainWindowClosesHelp()
    {
        GuiFixture gui;
        gui.frame()->command(cmd::HelpContents)->trigger();
        QVERIFY(gui.app().help_browser()->isVisible());
        // close() returns true only when the close was accepted.
        QVERIFY(gui.frame()->close());
        QVERIFY(!gui.app().help_browser()->isVisible());
        // Nothing left that keeps the program running.
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY2(!window->isVisible() || !window->testAttribute(Qt::WA_QuitOnClose), qPrintable(window->windowTitle()));
    }
};

}  // namespace vrx::test

QTEST_MAIN(vrx::test::HelpTest)
#include "help_test.moc"
