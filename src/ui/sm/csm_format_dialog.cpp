/*
 * Edits a working copy of an SM chart's format values. The constructor fills the controls from the
 * values it is given, and accept() reads them back when OK is pressed. The stored copy is replaced
 * only once both counts pass the range check, so after Cancel or a refused OK values() still
 * returns what it did before.
 */
#include "ui/sm/csm_format_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "base/prompter.h"
#include "ui/shell/dialog_parts.h"
#include "ui/shell/text_convert.h"

namespace vrx {

// The prompter is kept as a reference, so it must outlive the dialog.
CSmFormatDialog::CSmFormatDialog(const SmFormatDialog& values, Prompter& prompter, QWidget* parent)
    : QDialog(parent), values_(values), prompter_(prompter) {
    setWindowTitle(latin1_text(kSmFormatDialogTitle));
    inputs_ = count_field(this, 2504, values.inputCount);
    outputs_ = count_field(this, 2506, values.outputCount);
    auto* counts = new QFormLayout;
    counts->addRow(tr("Number of Input Variables:"), inputs_);
    counts->addRow(tr("Number of Output Variables:"), outputs_);
    auto* main = new QVBoxLayout(this);
    main->addLayout(counts);
    // A value that matches no radio checks the first, as a new chart would.
    names_ = add_radio_box(main, tr("Input and Output Variable Names:"),
                           {{2508, tr("Use Default Names (Do Not Enter)"), '0'}, {2509, tr("Enter Names"), '1'}},
                           values.namesMode == '1' ? '1' : '0', this);
    format_ = add_radio_box(main, tr("Label Format:"),
                            {{2516, tr("Binary (0,1)"), label_format::Binary},
                             {2517, tr("Alphanumeric (T,F)"), label_format::Alphanumeric}},
                            values.labelFormat == label_format::Alphanumeric ? label_format::Alphanumeric
                                                                             : label_format::Binary,
                            this);
    defaultNames_ = new QCheckBox(tr("Use Default State Names (S0,S1...)"), this);
    defaultNames_->setObjectName(control_name(2510));
    defaultNames_->setChecked(values.defaultStateNames);
    main->addWidget(defaultNames_);
    main->addWidget(ok_cancel_buttons(this));
    focus_field(inputs_);
}

void CSmFormatDialog::accept() {
    // Work on a copy: returning early leaves values_ untouched and, as QDialog::accept() is not
    // reached, the dialog open.
    SmFormatDialog edited = values_;
    edited.inputCount = field_number(inputs_, 0);
    edited.outputCount = field_number(outputs_, 0);
    if (std::optional<std::string> error = edited.RangeError()) {
        prompter_.show(*error, Icon::Warning);
        // The input count is tested first, so with both counts out of range the focus goes to the
        // inputs. An input count of 0 selects inputs_; a valid one means the outputs were refused.
        focus_field(edited.inputCount < 1 || edited.inputCount > kMaxGraphVariables ? inputs_ : outputs_);
        return;
    }
    edited.namesMode = checked_code(names_, '0');
    edited.labelFormat = checked_code(format_, label_format::Binary);
    edited.defaultStateNames = defaultNames_->isChecked();
    values_ = edited;
    QDialog::accept();
}

}  // namespace vrx
