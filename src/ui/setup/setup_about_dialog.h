#pragma once
// Setup's About box: the program icon, its version line and OK.

#include <QDialog>

namespace vrx::setup {

class CSetupAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CSetupAboutDlg(QWidget* parent = nullptr);
};

}  // namespace vrx::setup
