#pragma once
// The format dialogs of the combinational kinds: 104 "INPUT TERMS FORMAT", 105 "INPUT
// EQUATIONS FORMAT" and 106 "INPUT TRUTH TABLE FORMAT" / "INPUT PLA TABLE FORMAT". The dialog
// shows a FormatDialogValues and gives it back edited; counts outside 1 to 32 keep it open.
// Every control's object name is "ctl" followed by its control number.

#include <QDialog>

#include "input/format_dialogs.h"

class QButtonGroup;
class QGroupBox;
class QLineEdit;

namespace vrx {

class Prompter;

class CFormatDialog : public QDialog {
    Q_OBJECT
public:
    CFormatDialog(const FormatDialogValues& values, Prompter& prompter, QWidget* parent = nullptr);

    // The values as confirmed (valid after OK).
    const FormatDialogValues& values() const { return values_; }

    void accept() override;

private:
    QButtonGroup* add_group(const RadioGroup& group, char selected, bool enabled, QGroupBox* box);

    FormatDialogValues values_;
    Prompter& prompter_;
    QLineEdit* variables_ = nullptr;
    QLineEdit* functions_ = nullptr;
    QButtonGroup* names_ = nullptr;
    QButtonGroup* format_ = nullptr;
    QButtonGroup* outputFormat_ = nullptr;
    QButtonGroup* rest_ = nullptr;
};

}  // namespace vrx
