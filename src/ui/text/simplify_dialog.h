#pragma once
// The Simplification options dialog (201, "SIMPLIFICATION OPTIONS:"): output format, form,
// routine and the PI chart options. Which controls accept input follows the document and the
// chosen routine. Controls are named "ctl" followed by their control number (605 .. 622).

#include <QDialog>

#include <map>

#include "minimize/simplify_options.h"

class QAbstractButton;
class QCheckBox;
class QRadioButton;

namespace vrx {

class CSimplifyDialog : public QDialog {
    Q_OBJECT
public:
    explicit CSimplifyDialog(const SimplifyDocument& document, QWidget* parent = nullptr);

    // The choices (final after OK).
    SimplifyOptions options() const;
    const SimplifyDialogState& state() const { return state_; }

private:
    QRadioButton* radio(int id, const char* text, QWidget* parent);
    QCheckBox* check(int id, const char* text, QWidget* parent);
    void show_state();

    SimplifyDialogState state_;
    std::map<int, QAbstractButton*> controls_;
};

}  // namespace vrx
