#pragma once
// The Status window: what Setup is doing, a progress gauge and Cancel.

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace vrx {
class Prompter;
}

namespace vrx::setup {

class CStatusDlg : public QDialog {
    Q_OBJECT
public:
    CStatusDlg(Prompter& prompter, QWidget* parent = nullptr);

    // Shows the window cleared, with the gauge reset and Cancel enabled.
    void open_cleared(const QString& caption);
    void set_operation(const QString& text);
    void set_item(const QString& text);
    void set_range(int range);
    void set_position(int position);
    bool cancelled() const { return cancelled_; }

protected:
    void reject() override;  // Esc or the close box ask as Cancel does

private:
    void ask_cancel();

    Prompter& prompter_;
    QLabel* operation_;
    QLabel* item_;
    QProgressBar* gauge_;
    QPushButton* cancel_;
    bool cancelled_ = false;
};

}  // namespace vrx::setup
