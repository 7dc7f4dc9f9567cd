#pragma once
// The About box: program icon, product line, version text and OK.

#include <QDialog>

namespace vrx {

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace vrx
