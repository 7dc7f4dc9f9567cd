#include "ui/shell/lock_indicators.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>

namespace vrx {

namespace {

// X11 modifier state bits of Caps Lock (LockMask) and, in the usual key map, Num Lock (Mod2Mask).
constexpr quint32 kX11CapsLock = 0x02;
constexpr quint32 kX11NumLock = 0x10;

QLabel* add_pane(QStatusBar* statusBar, const QString& text) {
    auto* pane = new QLabel(statusBar);
    pane->setAlignment(Qt::AlignCenter);
    pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(text) + 8);
    pane->setProperty("indicator", text);
    statusBar->addPermanentWidget(pane);
    return pane;
}

}  // namespace

CLockIndicators::CLockIndicators(QStatusBar* statusBar)
    : QObject(statusBar),
      capsPane_(add_pane(statusBar, QStringLiteral("CAP"))),
      numPane_(add_pane(statusBar, QStringLiteral("NUM"))),
      scrollPane_(add_pane(statusBar, QStringLiteral("SCRL"))) {
    qApp->installEventFilter(this);
    show_states();
}

bool CLockIndicators::eventFilter(QObject* watched, QEvent* event) {
    // A key event reaches its window first and then travels up the widgets: count it once.
    if (!watched->isWindowType()) return false;
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->isAutoRepeat()) return false;
    const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    if (x11 && key->nativeModifiers() != 0) {
        // The state of a press is the one before it; the release shows the toggled lock.
        caps_ = (key->nativeModifiers() & kX11CapsLock) != 0;
        num_ = (key->nativeModifiers() & kX11NumLock) != 0;
    } else if (event->type() == QEvent::KeyPress) {
        if (key->key() == Qt::Key_CapsLock) caps_ = !caps_;
        if (key->key() == Qt::Key_NumLock) num_ = !num_;
    }
    if (event->type() == QEvent::KeyPress && key->key() == Qt::Key_ScrollLock) scroll_ = !scroll_;
    show_states();
    return false;
}

void CLockIndicators::show_states() {
    for (auto [pane, on] : {std::pair{capsPane_, caps_}, std::pair{numPane_, num_}, std::pair{scrollPane_, scroll_}})
        pane->setText(on ? pane->property("indicator").toString() : QString());
}

}  // namespace vrx
