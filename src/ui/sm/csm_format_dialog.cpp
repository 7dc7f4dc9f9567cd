#include "ui/sm/csm_format_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/prompter.h"
#include "ui/shell/text_convert.h"

namespace vrx {

namespace {

QString control(int id) { return QStringLiteral("ctl%1").arg(id); }

// Two radios in a group box; answers the second, checked when `second` is true.
QRadioButton* radio_pair(QVBoxLayout* into, const QString& caption, int firstId, const QString& firstText, int secondId,
                         const QString& secondText, bool second, QWidget* parent) {
    auto* box = new QGroupBox(caption, parent);
    auto* column = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    auto* a = new QRadioButton(firstText, box);
    auto* b = new QRadioButton(secondText, box);
    a->setObjectName(control(firstId));
    b->setObjectName(control(secondId));
    (second ? b : a)->setChecked(true);
    group->addButton(a);
    group->addButton(b);
    column->addWidget(a);
    column->addWidget(b);
    into->addWidget(box);
    return b;
}

int count_of(const QLineEdit* edit) {
    bool ok = false;
    const int value = edit->text().trimmed().toInt(&ok);
    return ok ? value : 0;
}

}  // namespace

CSmFormatDialog::CSmFormatDialog(const SmFormatDialog& values, Prompter& prompter, QWidget* parent)
    : QDialog(parent), values_(values), prompter_(prompter) {
    setWindowTitle(latin1_text(kSmFormatDialogTitle));
    inputs_ = new QLineEdit(QString::number(values.inputCount), this);
    outputs_ = new QLineEdit(QString::number(values.outputCount), this);
    inputs_->setObjectName(control(2504));
    outputs_->setObjectName(control(2506));
    auto* counts = new QFormLayout;
    counts->addRow(tr("Number of Input Variables:"), inputs_);
    counts->addRow(tr("Number of Output Variables:"), outputs_);
    auto* main = new QVBoxLayout(this);
    main->addLayout(counts);
    enterNames_ = radio_pair(main, tr("Input and Output Variable Names:"), 2508, tr("Use Default Names (Do Not Enter)"),
                             2509, tr("Enter Names"), values.namesMode == '1', this);
    alphanumeric_ = radio_pair(main, tr("Label Format:"), 2516, tr("Binary (0,1)"), 2517, tr("Alphanumeric (T,F)"),
                               values.labelFormat == label_format::Alphanumeric, this);
    defaultNames_ = new QCheckBox(tr("Use Default State Names (S0,S1...)"), this);
    defaultNames_->setObjectName(control(2510));
    defaultNames_->setChecked(values.defaultStateNames);
    main->addWidget(defaultNames_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    main->addWidget(buttons);
    inputs_->setFocus();
    inputs_->selectAll();
}

void CSmFormatDialog::accept() {
    SmFormatDialog edited = values_;
    edited.inputCount = count_of(inputs_);
    edited.outputCount = count_of(outputs_);
    if (std::optional<std::string> error = edited.RangeError()) {
        prompter_.show(*error, Icon::Warning);
        QLineEdit* wrong = edited.inputCount < 1 || edited.inputCount > kMaxGraphVariables ? inputs_ : outputs_;
        wrong->setFocus();
        wrong->selectAll();
        return;
    }
    edited.namesMode = enterNames_->isChecked() ? '1' : '0';
    edited.labelFormat = alphanumeric_->isChecked() ? label_format::Alphanumeric : label_format::Binary;
    edited.defaultStateNames = defaultNames_->isChecked();
    values_ = edited;
    QDialog::accept();
}

}  // namespace vrx
