/*
 * Edits the format settings of a state graph on a private copy and is accepted only with counts in
 * range. The constructor fills the controls from the given settings; accept() reads them back into
 * a second copy, which replaces values_ once the range check has passed. Until then values()
 * returns the settings the dialog started with, so a cancelled dialog changes nothing.
 */
#include "ui/graph/st_graph_format_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "base/prompter.h"
#include "graph/graph_messages.h"
#include "ui/shell/dialog_parts.h"
#include "ui/shell/text_convert.h"

namespace vrx {

CGraphFormatDialog::CGraphFormatDialog(const GraphFormatDialog& values, Prompter& prompter, QWidget* parent)
    : QDialog(parent), values_(values), prompter_(prompter) {
    setWindowTitle(latin1_text(graph_text::FormatDialogTitle));
    inputs_ = count_field(this, 1704, values.inputCount);
    outputs_ = count_field(this, 1706, values.outputCount);
    auto* counts = new QFormLayout;
    counts->addRow(tr("Number of Input Variables:"), inputs_);
    counts->addRow(tr("Number of Output Variables:"), outputs_);

    auto* main = new QVBoxLayout(this);
    main->addLayout(counts);
    names_ = add_radio_box(main, tr("Input and Output Variable Names:"),
                           {{1708, tr("Use Default Names (Do Not Enter)"), '0'}, {1709, tr("Enter Names"), '1'}},
                           values.namesMode, this);
    format_ = add_radio_box(main, tr("Input Format:"),
                            {{1716, tr("Binary Format (0,1,-)"), label_format::Binary},
                             {1717, tr("Alphanumeric Format"), label_format::Alphanumeric}},
                            values.labelFormat, this);
    machine_ = add_radio_box(main, tr("Machine Type:"), {{1712, tr("Mealy Machine"), '0'}, {1713, tr("Moore Machine"), '1'}},
                             values.machineType, this);
    defaultNames_ = new QCheckBox(tr("Use Default State Names (S0,S1...)"), this);
    defaultNames_->setObjectName(control_name(1719));
    defaultNames_->setChecked(values.defaultStateNames);
    main->addWidget(defaultNames_);

    main->addWidget(ok_cancel_buttons(this));
    focus_field(inputs_);
}

void CGraphFormatDialog::accept() {
    GraphFormatDialog edited = values_;
    edited.inputCount = field_number(inputs_, 0);
    edited.outputCount = field_number(outputs_, 0);
    // The check comes before values_ is touched and before QDialog::accept(), so returning here
    // keeps both the old settings and whatever the user has typed.
    if (std::optional<std::string> error = edited.RangeError()) {
        prompter_.show(*error, Icon::Warning);
        // The input count decides the focus: with 0 inputs and 0 outputs the cursor goes to
        // inputs_, and outputs_ gets it when the inputs lie in 1 to kMaxGraphVariables.
        const bool inputsWrong = edited.inputCount < 1 || edited.inputCount > kMaxGraphVariables;
        focus_field(inputsWrong ? inputs_ : outputs_);
        return;
    }
    edited.namesMode = checked_code(names_, values_.namesMode);
    edited.labelFormat = checked_code(format_, values_.labelFormat);
    edited.machineType = checked_code(machine_, values_.machineType);
    edited.defaultStateNames = defaultNames_->isChecked();
    values_ = edited;
    QDialog::accept();
}

}  // namespace vrx
