/*
 * Turns a prompt into a modal message box and the user's choice back into an Answer. ask()
 * translates the prompt's button set and icon to Qt's values, runs the box and passes the result
 * to answer_of() with the same button set, which decides when the result names none of the known
 * buttons. Nothing is kept between two prompts.
 */
#include "ui/shell/qt_prompter.h"

#include <QApplication>
#include <QMessageBox>

#include "ui/shell/app_title.h"

namespace vrx {

namespace {

QMessageBox::StandardButtons buttons_of(Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok: return QMessageBox::Ok;
    case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Buttons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::YesNoAllCancel:
        return QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No | QMessageBox::NoToAll | QMessageBox::Cancel;
    }
    // Reached only by a value that has no case above; the box then still gets one button to close
    // it with.
    return QMessageBox::Ok;
}

QMessageBox::Icon icon_of(Icon icon) {
    switch (icon) {
    case Icon::None: return QMessageBox::NoIcon;
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// A box closed without a button (window manager close) answers as its escape button would.
Answer answer_of(int button, Buttons buttons) {
    switch (button) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Retry: return Answer::Retry;
    case QMessageBox::YesToAll: return Answer::YesToAll;
    case QMessageBox::NoToAll: return Answer::NoToAll;
    // A result that is no known button, such as NoButton, falls through to the second switch.
    // There a YesNo box answers No, so closing it never agrees to anything, and the sets that hold
    // a Cancel answer Cancel.
    default: break;
    }
    switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo: return Answer::No;
    case Buttons::OkCancel:
    case Buttons::RetryCancel:
    case Buttons::YesNoCancel:
    case Buttons::YesNoAllCancel: return Answer::Cancel;
    }
    return Answer::Cancel;
}

}  // namespace

Answer QtPrompter::ask(const Prompt& prompt) {
    // Texts are 8-bit; the caption defaults to the application's title.
    const QString caption = prompt.caption.empty() ? QString::fromLatin1(kAppTitle) : QString::fromLatin1(prompt.caption);
    QMessageBox box(icon_of(prompt.icon), caption, QString::fromLatin1(prompt.text), buttons_of(prompt.buttons),
                    QApplication::activeWindow());
    // Qt's default format guesses from the content, so a text holding something like "<b>" could
    // be taken for rich text and lose those characters.
    box.setTextFormat(Qt::PlainText);
    return answer_of(box.exec(), prompt.buttons);
}

void QtPrompter::beep() { QApplication::beep(); }

}  // namespace vrx
