#pragma once
// Simulate: stepping the machine of a state graph window. The user enters input combinations
// (one, or a sequence "01,11,10"); each clock is listed with its inputs, state, outputs and next
// state, the current state is outlined on the drawing, the arc taken flashes, and Reset returns
// to the reset state. The stepping itself is the core's (sequential/machine_step.h).

#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <optional>

#include "sequential/machine_step.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace vrx {

class Cgraph;
class CArc;

// Draws the simulation's marks over the graph's drawing.
class CSimulationOverlay : public QWidget {
    Q_OBJECT
public:
    explicit CSimulationOverlay(Cgraph& window);
    void set_marks(int state, const CArc* arc);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Cgraph& window_;
    int state_ = -1;
    const CArc* arc_ = nullptr;
};

class CSimulateDialog : public QDialog {
    Q_OBJECT
public:
    explicit CSimulateDialog(Cgraph& window);
    ~CSimulateDialog() override;

    // Applies the combinations in the input field; false when they were refused (said why).
    bool step();
    void reset();
    int current_state() const { return state_; }
    QString log_text() const;
    QLineEdit* input_field() const { return inputs_; }
    // The marks on the drawing, shown while the dialog is.
    const CSimulationOverlay* overlay() const { return overlay_; }

    // The dialog of the window, made on first use.
    static CSimulateDialog* of(Cgraph& window);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    std::optional<StepMachine> build_machine();
    void show_state();

    Cgraph& window_;
    QPointer<CSimulationOverlay> overlay_;
    QLineEdit* inputs_ = nullptr;
    QPlainTextEdit* log_ = nullptr;
    QLabel* status_ = nullptr;
    QTimer flash_;
    int state_ = 0;
};

}  // namespace vrx
