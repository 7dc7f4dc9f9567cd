#pragma once
// Dialog 109 "INPUT SM CHART FORMAT": counts, names, label format and default state names of an
// SM chart. Controls are named "ctl" followed by their control number.

#include <QDialog>

#include "sm/sm_format_dialog.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;

namespace vrx {

class Prompter;

class CSmFormatDialog : public QDialog {
    Q_OBJECT
public:
    CSmFormatDialog(const SmFormatDialog& values, Prompter& prompter, QWidget* parent = nullptr);
    const SmFormatDialog& values() const { return values_; }
    void accept() override;

private:
    SmFormatDialog values_;
    Prompter& prompter_;
    QLineEdit* inputs_ = nullptr;
    QLineEdit* outputs_ = nullptr;
    QButtonGroup* names_ = nullptr;
    QButtonGroup* format_ = nullptr;
    QCheckBox* defaultNames_ = nullptr;
};

}  // namespace vrx
