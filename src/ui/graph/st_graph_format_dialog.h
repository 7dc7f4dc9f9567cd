#pragma once
// Dialog 108 "INPUT STATE GRAPH FORMAT": counts, names, label format, machine type and default
// state names of a state graph. Controls are named "ctl" followed by their control number.

#include <QDialog>

#include "graph/graph_format_dialog.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;

namespace vrx {

class Prompter;

class CGraphFormatDialog : public QDialog {
    Q_OBJECT
public:
    CGraphFormatDialog(const GraphFormatDialog& values, Prompter& prompter, QWidget* parent = nullptr);
    const GraphFormatDialog& values() const { return values_; }
    // Counts out of range bring the standard range message; the dialog stays open.
    void accept() override;

private:
    GraphFormatDialog values_;
    Prompter& prompter_;
    QLineEdit* inputs_ = nullptr;
    QLineEdit* outputs_ = nullptr;
    QButtonGroup* names_ = nullptr;
    QButtonGroup* format_ = nullptr;
    QButtonGroup* machine_ = nullptr;
    QCheckBox* defaultNames_ = nullptr;
};

}  // namespace vrx
