#pragma once
// The CAP, NUM and SCRL panes of the status bar. Qt offers no query for the lock keys, so the
// panes follow the key events: on X11 the native modifier state of every key event carries Caps
// Lock and Num Lock; Scroll Lock (and the others elsewhere) toggle with their key presses.

#include <QObject>

class QLabel;
class QStatusBar;

namespace vrx {

class CLockIndicators : public QObject {
    Q_OBJECT
public:
    // Adds the three panes to the status bar and watches the application's key events.
    explicit CLockIndicators(QStatusBar* statusBar);

    bool caps_on() const { return caps_; }
    bool num_on() const { return num_; }
    bool scroll_on() const { return scroll_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show_states();

    QLabel* capsPane_;
    QLabel* numPane_;
    QLabel* scrollPane_;
    bool caps_ = false;
    bool num_ = false;
    bool scroll_ = false;
};

}  // namespace vrx
