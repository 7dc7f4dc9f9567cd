#include "ui/text/format_dialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/prompter.h"
#include "ui/shell/text_convert.h"

namespace vrx {

namespace {

QString control_name(int id) { return QStringLiteral("ctl%1").arg(id); }

}  // namespace

CFormatDialog::CFormatDialog(const FormatDialogValues& values, Prompter& prompter, QWidget* parent)
    : QDialog(parent), values_(values), prompter_(prompter) {
    const FormatDialogLayout& layout = format_dialog_layout(values.dialog);
    setWindowTitle(latin1_text(format_dialog_title(values)));

    auto* counts = new QFormLayout;
    auto make_count = [&](int id, int value) {
        auto* edit = new QLineEdit(QString::number(value), this);
        edit->setObjectName(control_name(id));
        edit->setMaxLength(2);
        edit->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
        return edit;
    };
    variables_ = make_count(layout.variables_edit, values.variables);
    functions_ = make_count(layout.functions_edit, values.functions);
    counts->addRow(tr("Number of Variables:"), variables_);
    counts->addRow(tr("Number of Functions:"), functions_);

    auto* namesBox = new QGroupBox(tr("Names"), this);
    names_ = add_group(layout.names, static_cast<char>(values.names), true, namesBox);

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

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(buttons);
    variables_->setFocus();
    variables_->selectAll();
}

QButtonGroup* CFormatDialog::add_group(const RadioGroup& group, char selected, bool enabled, QWidget* box) {
    auto* buttons = new QButtonGroup(box);
    auto* column = new QVBoxLayout(box);
    for (const RadioChoice& choice : group.choices) {
        auto* radio = new QRadioButton(latin1_text(choice.text), box);
        radio->setObjectName(control_name(choice.id));
        radio->setChecked(choice.code == selected);
        radio->setEnabled(enabled);
        buttons->addButton(radio, choice.id);
        column->addWidget(radio);
    }
    return buttons;
}

char CFormatDialog::chosen_code(const QButtonGroup* group, const RadioGroup& radios, char fallback) {
    if (!group) return fallback;
    for (const RadioChoice& choice : radios.choices)
        if (group->checkedId() == choice.id) return choice.code;
    return fallback;
}

void CFormatDialog::accept() {
    const FormatDialogLayout& layout = format_dialog_layout(values_.dialog);
    FormatDialogValues edited = values_;
    bool ok = false;
    edited.variables = variables_->text().trimmed().toInt(&ok);
    if (!ok) edited.variables = 0;
    edited.functions = functions_->text().trimmed().toInt(&ok);
    if (!ok) edited.functions = 0;
    if (std::optional<std::string> error = format_dialog_range_error(edited)) {
        prompter_.show(*error, Icon::Warning);
        QLineEdit* wrong = edited.variables < kMinCount || edited.variables > kMaxCount ? variables_ : functions_;
        wrong->setFocus();
        wrong->selectAll();
        return;
    }
    edited.names = static_cast<NamesChoice>(chosen_code(names_, layout.names, static_cast<char>(values_.names)));
    edited.format = chosen_code(format_, layout.format, values_.format);
    edited.output_format = chosen_code(outputFormat_, layout.output_format, values_.output_format);
    edited.rest = chosen_code(rest_, layout.rest, values_.rest);
    values_ = edited;
    QDialog::accept();
}

}  // namespace vrx
