// The desktop's message boxes: buttons, icon and caption of a prompt, and the answer of each button.

#include <QAbstractButton>
#include <QMessageBox>
#include <QtTest>

#include "ui/shell/qt_prompter.h"

// Shows a real QMessageBox through QtPrompter::ask() for each data row and compares the box's look
// and the returned answer with the row's expectations. Qt Test calls the _data slot first, then
// the test slot of the same name once per row. The test depends on ask() running an event loop
// while the box is open: a timer queued beforehand inspects the box and clicks a button, leaving
// its findings in locals that are compared after ask() returns.
Q_DECLARE_METATYPE(vrx::Buttons)
Q_DECLARE_METATYPE(vrx::Icon)
Q_DECLARE_METATYPE(vrx::Answer)

class QtPrompterTest : public QObject {
    Q_OBJECT

private slots:
    // The first three columns go into the prompt, the next three are the expected look, then come
    // the button to press and the expected answer. Each row must stream its values in this order
    // and with exactly these types.
    void answersWithTheClickedButton_data() {
        QTest::addColumn<vrx::Buttons>("buttons");
        QTest::addColumn<vrx::Icon>("icon");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QMessageBox::StandardButtons>("shown");
        QTest::addColumn<QMessageBox::Icon>("shownIcon");
        QTest::addColumn<QString>("shownCaption");
        QTest::addColumn<QMessageBox::StandardButton>("click");
        QTest::addColumn<vrx::Answer>("answer");

        // An empty caption is expected to show as "Vorlix". A single button is wrapped in
        // StandardButtons to match the column's flag type; rows that join two buttons with |
        // already have it.
        QTest::newRow("ok") << vrx::Buttons::Ok << vrx::Icon::None << "" << QMessageBox::StandardButtons(QMessageBox::Ok)
                            << QMessageBox::NoIcon << "Vorlix" << QMessageBox::Ok << vrx::Answer::Ok;
        QTest::newRow("ok cancel") << vrx::Buttons::OkCancel << vrx::Icon::Warning << "Print All"
                                   << (QMessageBox::Ok | QMessageBox::Cancel) << QMessageBox::Warning << "Print All"
                                   << QMessageBox::Cancel << vrx::Answer::Cancel;
        QTest::newRow("yes no") << vrx::Buttons::YesNo << vrx::Icon::Question << "" << (QMessageBox::Yes | QMessageBox::No)
                                << QMessageBox::Question << "Vorlix" << QMessageBox::No << vrx::Answer::No;
        QTest::newRow("retry cancel") << vrx::Buttons::RetryCancel << vrx::Icon::Error << "Error Code: 5"
                                      << (QMessageBox::Retry | QMessageBox::Cancel) << QMessageBox::Critical
                                      << "Error Code: 5" << QMessageBox::Retry << vrx::Answer::Retry;
        // Shared by the next two rows, which show the same five buttons but click different ones.
        const QMessageBox::StandardButtons all =
            QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No | QMessageBox::NoToAll | QMessageBox::Cancel;
        QTest::newRow("yes to all") << vrx::Buttons::YesNoAllCancel << vrx::Icon::Warning << "" << all
                                    << QMessageBox::Warning << "Vorlix" << QMessageBox::YesToAll << vrx::Answer::YesToAll;
        QTest::newRow("no to all") << vrx::Buttons::YesNoAllCancel << vrx::Icon::Warning << "" << all
                                   << QMessageBox::Warning << "Vorlix" << QMessageBox::NoToAll << vrx::Answer::NoToAll;
        QTest::newRow("information") << vrx::Buttons::Ok << vrx::Icon::Information << "" << QMessageBox::StandardButtons(QMessageBox::Ok)
                                     << QMessageBox::Information << "Vorlix" << QMessageBox::Ok << vrx::Answer::Ok;
    }
    void answersWithTheClickedButton() {
        QFETCH(vrx::Buttons, buttons);
        QFETCH(vrx::Icon, icon);
        QFETCH(QString, caption);
        QFETCH(QMessageBox::StandardButtons, shown);
        QFETCH(QMessageBox::Icon, shownIcon);
        QFETCH(QString, shownCaption);
        QFETCH(QMessageBox::StandardButton, click);
        QFETCH(vrx::Answer, answer);

        QMessageBox::StandardButtons seenButtons;
        QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
        QString seenCaption;
        QString seenText;
        // Must be queued before ask(): the zero timeout fires only once an event loop runs, which
        // is while the box is open.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            // The box is read before the click, since the click ends it.
            seenButtons = box->standardButtons();
            seenIcon = box->icon();
            seenCaption = box->windowTitle();
            seenText = box->text();
            box->button(click)->click();
        });
        // 8-bit text: the 0xE4 byte is Latin-1 "ä".
        vrx::QtPrompter prompter;
        // Each row passes Answer::Ok here, so rows expecting another answer, such as Cancel, prove
        // that the click decides. \xE4 has to end the literal, as a hex escape swallows any hex
        // digits after it.
        const vrx::Answer got = prompter.ask(vrx::Prompt{"Line one\nLine \xE4", buttons, icon, caption.toStdString(), vrx::Answer::Ok});

        // Stays empty if the timer found no message box, which fails here because every row
        // expects at least one button.
        QCOMPARE(seenButtons, shown);
        QCOMPARE(seenIcon, shownIcon);
        QCOMPARE(seenCaption, shownCaption);
        QCOMPARE(seenText, QStringLiteral("Line one\nLine \u00E4"));
        QVERIFY(got == answer);
    }
};

QTEST_MAIN(QtPrompterTest)
#include "qt_prompter_test.moc"
