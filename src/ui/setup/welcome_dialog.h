#pragma once
// The Welcome window: asks for the directory to install into.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace vrx::setup {

class CWelcomeDlg : public QDialog {
    Q_OBJECT
public:
    CWelcomeDlg(const QString& caption, const QString& proposed, QWidget* parent = nullptr);
    QString destination() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* copyTo_;
    QPushButton* ok_;
};

}  // namespace vrx::setup
