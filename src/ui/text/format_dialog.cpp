/*
 * Builds the dialog from the layout that belongs to its kind and turns the controls back into
 * values on OK. The constructor fills the controls from values_, and accept() edits a copy that
 * replaces values_ only once both counts are in range. A cancelled or refused dialog therefore
 * still holds the values it had before.
 */
#include "ui/text/format_dialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "base/prompter.h"
#include "ui/shell/dialog_parts.h"
#include "ui/shell/text_convert.h"

namespace vrx {

CFormatDialog::CFormatDialog(const FormatDialogValues& values, Prompter& prompter, QWidget* parent)
    : QDialog(parent), values_(values), prompter_(prompter) {
    const FormatDialogLayout& layout = format_dialog_layout(values.dialog);
    setWindowTitle(latin1_text(format_dialog_title(values)));

    auto* counts = new QFormLayout;
    variables_ = count_field(this, layout.variables_edit, values.variables);
    functions_ = count_field(this, layout.functions_edit, values.functions);
    counts->addRow(tr("Number of Variables:"), variables_);
    counts->addRow(tr("Number of Functions:"), functions_);

    auto* namesBox = new QGroupBox(tr("Names"), this);
    names_ = add_group(layout.names, static_cast<char>(values.names), true, namesBox);

    // For terms and equations the format group is enabled whatever tableFields says; in the table
    // dialog it follows tableFields, as the two groups added further down do.
    const bool tableFields = table_fields_enabled(values);
    const bool table = values.dialog == FormatDialogKind::Table;
    auto* formatBox = new QGroupBox(layout.format.caption.empty() ? tr("Format") : latin1_text(layout.format.caption), this);
    format_ = add_group(layout.format, values.format, !table || tableFields, formatBox);

    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addLayout(counts);
    left->addWidget(namesBox);
    left->addStretch();
    top->addLayout(left);
    auto* right = new QVBoxLayout;
    right->addWidget(formatBox);
    // The other dialog kinds leave outputFormat_ and rest_ null, and accept() hands them to
    // checked_code() that way, together with the value held so far.
    if (table) {
        auto* outputBox = new QGroupBox(latin1_text(layout.output_format.caption), this);
        outputFormat_ = add_group(layout.output_format, values.output_format, tableFields, outputBox);
        auto* restBox = new QGroupBox(latin1_text(layout.rest.caption), this);
        rest_ = add_group(layout.rest, values.rest, tableFields, restBox);
        right->addWidget(outputBox);
        right->addWidget(restBox);
    }
    right->addStretch();
    top->addLayout(right);

    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(ok_cancel_buttons(this));
    focus_field(variables_);
}

// The buttons are enabled one by one instead of through the box, so a group that cannot be changed
// keeps its caption in the normal colour.
QButtonGroup* CFormatDialog::add_group(const RadioGroup& group, char selected, bool enabled, QGroupBox* box) {
    QButtonGroup* buttons = fill_radio_box(box, radio_items(group), selected);
    for (QAbstractButton* radio : buttons->buttons()) radio->setEnabled(enabled);
    return buttons;
}

void CFormatDialog::accept() {
    FormatDialogValues edited = values_;
    edited.variables = field_number(variables_, 0);
    edited.functions = field_number(functions_, 0);
    if (std::optional<std::string> error = format_dialog_range_error(edited)) {
        prompter_.show(*error, Icon::Warning);
        // The variables field is tested first: counts 0 and 40 put the focus on variables, counts
        // 4 and 40 on functions. Returning without QDialog::accept() keeps the dialog open.
        focus_field(edited.variables < kMinCount || edited.variables > kMaxCount ? variables_ : functions_);
        return;
    }
    edited.names = static_cast<NamesChoice>(checked_code(names_, static_cast<char>(values_.names)));
    edited.format = checked_code(format_, values_.format);
    edited.output_format = checked_code(outputFormat_, values_.output_format);
    edited.rest = checked_code(rest_, values_.rest);
    // Must precede QDialog::accept(), which ends exec(), so that the caller finds the edited
    // values.
    values_ = edited;
    QDialog::accept();
}

}  // namespace vrx
