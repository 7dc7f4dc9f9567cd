#include "ui/kmap/kmap_dialogs_qt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/shell/dialog_parts.h"
#include "ui/shell/text_convert.h"

namespace vrx {

namespace {

// A dialog of radio groups; each radio carries its control id.
class RadioDialog : public QDialog {
public:
    RadioDialog(QWidget* parent, const QString& title) : QDialog(parent)
    {
        setWindowTitle(title);
        layout_ = new QVBoxLayout(this);
    }
    QButtonGroup* group(const QString& caption, std::initializer_list<std::pair<int, QString>> radios, int checked)
    {
        auto* box = new QGroupBox(caption, this);
        auto* column = new QVBoxLayout(box);
        auto* buttons = new QButtonGroup(box);
        for (const auto& [id, text] : radios) {
            auto* radio = new QRadioButton(text, box);
            radio->setObjectName(control_name(id));
            radio->setChecked(id == checked);
            buttons->addButton(radio, id);
            column->addWidget(radio);
        }
        layout_->addWidget(box);
        return buttons;
    }
    QVBoxLayout* body() { return layout_; }
    bool run()
    {
        QDialogButtonBox* ok_cancel = ok_cancel_buttons(this);
        layout_->addWidget(ok_cancel);
        // Wide enough for the title bar to show the whole title beside its icon and buttons.
        QFont title_font = font();
        title_font.setBold(true);
        setMinimumWidth(QFontMetrics(title_font).horizontalAdvance(windowTitle()) + 8 * fontMetrics().height());
        return exec() == QDialog::Accepted;
    }

private:
    QVBoxLayout* layout_;
};

}  // namespace

std::optional<KMapFormatValues> ask_kmap_format(QWidget* parent, const KMapFormatValues& start)
{
    RadioDialog dialog(parent, QStringLiteral("INPUT KARNAUGH MAP FORMAT"));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Number of Variables:"), &dialog));
    auto* variables = new QSpinBox(&dialog);
    variables->setObjectName(QStringLiteral("edit1804"));
    variables->setRange(kMinMapVariables, kMaxMapVariables);
    variables->setValue(start.variables);
    row->addWidget(variables);
    dialog.body()->addLayout(row);
    QButtonGroup* names = dialog.group(QStringLiteral("Variable and Function Names:"),
                                       {{1808, QStringLiteral("Use Default Names (Do Not Enter)")},
                                        {1809, QStringLiteral("Enter Names")},
                                        {1810, QStringLiteral("Use Current Names")}},
                                       start.enter_names ? 1809 : 1808);
    names->button(1810)->setEnabled(false);
    QButtonGroup* form = dialog.group(QStringLiteral("Form of 5-Var Map:"),
                                      {{1816, QStringLiteral("Diagonal")}, {1817, QStringLiteral("Mirror Imaged")}},
                                      start.diagonal ? 1816 : 1817);
    if (!dialog.run())
        return std::nullopt;
    KMapFormatValues values;
    values.variables = variables->value();
    values.enter_names = names->checkedId() == 1809;
    values.diagonal = form->checkedId() == 1816;
    return values;
}

std::optional<EquationForm> ask_equation_options(QWidget* parent)
{
    RadioDialog dialog(parent, QStringLiteral("EQUATION OPTIONS:"));
    QButtonGroup* form = dialog.group(QStringLiteral("Output Format:"),
                                      {{2003, QStringLiteral("Sum-of-Products Form")},
                                       {2004, QStringLiteral("Product-of-Sums Form")}},
                                      2003);
    if (!dialog.run())
        return std::nullopt;
    return form->checkedId() == 2004 ? EquationForm::ProductOfSums : EquationForm::SumOfProducts;
}

std::optional<PlotOption> ask_plot_options(QWidget* parent)
{
    RadioDialog dialog(parent, QStringLiteral("PLOT MAP OPTIONS:"));
    QButtonGroup* option = dialog.group(QString(),
                                        {{2403, latin1_text(kPlotEraseAllText)}, {2404, latin1_text(kPlotKeepXText)}}, 2403);
    if (!dialog.run())
        return std::nullopt;
    return option->checkedId() == 2404 ? PlotOption::KeepDontCares : PlotOption::EraseAll;
}

std::optional<ClearOption> ask_clear_options(QWidget* parent)
{
    RadioDialog dialog(parent, QStringLiteral("Clear Options:"));
    QButtonGroup* option = dialog.group(QString(),
                                        {{1903, QStringLiteral("Clear Loops")},
                                         {1904, QStringLiteral("Clear Equations")},
                                         {1905, QStringLiteral("Enter new map")},
                                         {1906, QStringLiteral("Read map from file")}},
                                        1903);
    if (!dialog.run())
        return std::nullopt;
    return static_cast<ClearOption>(option->checkedId());
}

std::optional<TutorialOptions> ask_tutorial_options(QWidget* parent, const TutorialOptions& start)
{
    RadioDialog dialog(parent, QStringLiteral("Tutorial Options"));
    const bool sop = start.form == EquationForm::SumOfProducts;
    QButtonGroup* form = dialog.group(QStringLiteral("Equation Form:"),
                                      {{2108, QStringLiteral("Sum-of-Products")},
                                       {2109, QStringLiteral("Product-of-Sums")}},
                                      sop ? 2108 : 2109);
    QButtonGroup* input = dialog.group(QStringLiteral("Input Option:"),
                                       {{2116, latin1_text(kEachTermText)}, {2117, latin1_text(kAllAtOnceText)}},
                                       start.input == TutorialInput::EachTerm ? 2116 : 2117);
    if (!dialog.run())
        return std::nullopt;
    TutorialOptions options;
    options.form = form->checkedId() == 2109 ? EquationForm::ProductOfSums : EquationForm::SumOfProducts;
    options.input = input->checkedId() == 2117 ? TutorialInput::AllAtOnce : TutorialInput::EachTerm;
    return options;
}

std::optional<PracticeStart> ask_practice_options(QWidget* parent, std::uint32_t seed)
{
    RadioDialog dialog(parent, QStringLiteral("New Practice Map"));
    auto* grid = new QFormLayout;
    auto* variables = new QSpinBox(&dialog);
    variables->setObjectName(QStringLiteral("practiceVariables"));
    variables->setRange(kMinMapVariables, kMaxMapVariables);
    variables->setValue(4);
    grid->addRow(QStringLiteral("Number of &Variables:"), variables);
    auto* number = new QLineEdit(QString::number(seed), &dialog);
    number->setObjectName(QStringLiteral("practiceSeed"));
    // The number names the problem: the same number makes the same map again.
    number->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,9}")), number));
    grid->addRow(QStringLiteral("Problem &Number:"), number);
    dialog.body()->addLayout(grid);
    QButtonGroup* form = dialog.group(QStringLiteral("Equation Form:"),
                                      {{2108, QStringLiteral("Sum-of-Products")}, {2109, QStringLiteral("Product-of-Sums")}},
                                      2108);
    auto* dont_cares = new QCheckBox(QStringLiteral("With &don't cares (X)"), &dialog);
    dont_cares->setObjectName(QStringLiteral("practiceDontCares"));
    dialog.body()->addWidget(dont_cares);
    QButtonGroup* input = dialog.group(QStringLiteral("Input Option:"),
                                       {{2116, latin1_text(kEachTermText)}, {2117, latin1_text(kAllAtOnceText)}}, 2116);
    if (!dialog.run() || number->text().isEmpty())
        return std::nullopt;
    PracticeStart start;
    start.problem.variables = variables->value();
    start.problem.form = form->checkedId() == 2109 ? EquationForm::ProductOfSums : EquationForm::SumOfProducts;
    start.problem.dont_cares = dont_cares->isChecked();
    start.problem.seed = number->text().toUInt();
    start.input = input->checkedId() == 2117 ? TutorialInput::AllAtOnce : TutorialInput::EachTerm;
    return start;
}

}  // namespace vrx
