#pragma once
// The start-up view: a cyan box with a magenta shadow, centred in the main window's client area,
// showing the product and version lines until the first menu or the start-up timer.

#include <QFont>
#include <QWidget>

namespace vrx {

class CStartUp : public QWidget {
    Q_OBJECT
public:
    // `clientArea` is the widget it is centred in and placed on; `font` the fixed display font.
    CStartUp(QWidget* clientArea, const QFont& font);

    QString text() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QString text_;
    QFont font_;
};

}  // namespace vrx
