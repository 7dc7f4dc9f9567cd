#include "ui/graph/st_graph_format_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/prompter.h"
#include "graph/graph_messages.h"

namespace vrx {

namespace {

QString control_name(int id) { return QStringLiteral("ctl%1").arg(id); }

struct Choice {
    int id;
    const char* text;
    char code;
};

// A group box of radio buttons, the one with the selected code checked.
QButtonGroup* add_radios(QVBoxLayout* into, const QString& caption, std::initializer_list<Choice> choices, char selected,
                         QWidget* parent) {
    auto* box = new QGroupBox(caption, parent);
    auto* column = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (const Choice& choice : choices) {
        auto* radio = new QRadioButton(QString::fromLatin1(choice.text), box);
        radio->setObjectName(control_name(choice.id));
        radio->setChecked(choice.code == selected);
        radio->setProperty("code", QChar::fromLatin1(choice.code));
        group->addButton(radio, choice.id);
        column->addWidget(radio);
    }
    into->addWidget(box);
    return group;
}

char checked_code(const QButtonGroup* group, char fallback) {
    const QAbstractButton* button = group->checkedButton();
    return button ? button->property("code").toChar().toLatin1() : fallback;
}

}  // namespace

CGraphFormatDialog::CGraphFormatDialog(const GraphFormatDialog& values, Prompter& prompter, QWidget* parent)
    : QDialog(parent), values_(values), prompter_(prompter) {
    setWindowTitle(QString::fromLatin1(graph_text::FormatDialogTitle.data(),
                                       static_cast<qsizetype>(graph_text::FormatDialogTitle.size())));
    auto make_count = [this](int id, int value) {
        auto* edit = new QLineEdit(QString::number(value), this);
        edit->setObjectName(control_name(id));
        edit->setMaxLength(2);
        edit->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
        return edit;
    };
    inputs_ = make_count(1704, values.inputCount);
    outputs_ = make_count(1706, values.outputCount);
    auto* counts = new QFormLayout;
    counts->addRow(tr("Number of Input Variables:"), inputs_);
    counts->addRow(tr("Number of Output Variables:"), outputs_);

    auto* main = new QVBoxLayout(this);
    main->addLayout(counts);
    names_ = add_radios(main, tr("Input and Output Variable Names:"),
                        {{1708, "Use Default Names (Do Not Enter)", '0'}, {1709, "Enter Names", '1'}}, values.namesMode, this);
    format_ = add_radios(main, tr("Input Format:"),
                         {{1716, "Binary Format (0,1,-)", label_format::Binary},
                          {1717, "Alphanumeric Format", label_format::Alphanumeric}},
                         values.labelFormat, this);
    machine_ = add_radios(main, tr("Machine Type:"), {{1712, "Mealy Machine", '0'}, {1713, "Moore Machine", '1'}},
                          values.machineType, this);
    defaultNames_ = new QCheckBox(tr("Use Default State Names (S0,S1...)"), this);
    defaultNames_->setObjectName(control_name(1719));
    defaultNames_->setChecked(values.defaultStateNames);
    main->addWidget(defaultNames_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    main->addWidget(buttons);
    inputs_->setFocus();
    inputs_->selectAll();
}

void CGraphFormatDialog::accept() {
    GraphFormatDialog edited = values_;
    bool ok = false;
    edited.inputCount = inputs_->text().trimmed().toInt(&ok);
    if (!ok) edited.inputCount = 0;
    edited.outputCount = outputs_->text().trimmed().toInt(&ok);
    if (!ok) edited.outputCount = 0;
    if (std::optional<std::string> error = edited.RangeError()) {
        prompter_.show(*error, Icon::Warning);
        const bool inputsWrong = edited.inputCount < 1 || edited.inputCount > kMaxGraphVariables;
        QLineEdit* wrong = inputsWrong ? inputs_ : outputs_;
        wrong->setFocus();
        wrong->selectAll();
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
