#pragma once
// The strip at the left edge of text input and output windows, filled with the window's group
// colour. On an output window it is cross-hatched in that colour while the window's background
// simplification runs.

#include <QColor>
#include <QWidget>

namespace vrx {

class CColorBar : public QWidget {
    Q_OBJECT
public:
    explicit CColorBar(QWidget* parent = nullptr);

    // Stores the colour; `outputWindow` lets the bar show the running state. The bar takes no input.
    void set_colour(const QColor& colour, bool outputWindow);
    QColor colour() const { return colour_; }

    // Marks the background run of an output window as running or done; ignored on other windows.
    void set_running(bool running);
    bool is_hatched() const { return outputWindow_ && running_; }

    QSize sizeHint() const override { return {10, 0}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_;
    bool outputWindow_ = false;
    bool running_ = false;
};

}  // namespace vrx
