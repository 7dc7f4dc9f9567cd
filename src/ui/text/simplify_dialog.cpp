#include "ui/text/simplify_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/shell/dialog_parts.h"

namespace vrx {

namespace {

struct RoutineRadio {
    int id;
    Routine routine;
    const char* text;
};

constexpr RoutineRadio kRoutines[] = {
    {612, Routine::PiChart, "Pi Chart -- One Irredundant Solution"},
    {613, Routine::PetrickAll, "Petrick -- All Minimal Solutions"},
    {614, Routine::Petrick5, "Petrick -- Maximum of 5 Minimal Solutions"},
    {615, Routine::EspressoMultiple, "Espresso II -- multiple-output minimization"},
    {616, Routine::EspressoSingle, "Espresso II -- single-output minimization"},
};

constexpr int kOptionChecks[] = {618, 619, 620, 621};

}  // namespace

CSimplifyDialog::CSimplifyDialog(const SimplifyDocument& document, QWidget* parent)
    : QDialog(parent), state_(open_simplify_dialog(document)) {
    setWindowTitle(QStringLiteral("SIMPLIFICATION OPTIONS:"));

    auto* outputBox = new QGroupBox(QStringLiteral("Output Format:"), this);
    auto* outputColumn = new QVBoxLayout(outputBox);
    auto* outputGroup = new QButtonGroup(outputBox);
    for (auto [id, text] : {std::pair{605, "Alphanumeric Form"}, std::pair{606, "Binary Form"}, std::pair{607, "PLA Table"}}) {
        QRadioButton* button = radio(id, text, outputBox);
        outputGroup->addButton(button, id);
        outputColumn->addWidget(button);
    }

    auto* formBox = new QGroupBox(this);
    auto* formColumn = new QVBoxLayout(formBox);
    auto* formGroup = new QButtonGroup(formBox);
    for (auto [id, text] : {std::pair{609, "Sum-of-Products Form"}, std::pair{610, "Product-of-Sums Form"}}) {
        QRadioButton* button = radio(id, text, formBox);
        formGroup->addButton(button, id);
        formColumn->addWidget(button);
    }

    auto* routineBox = new QGroupBox(QStringLiteral("Simplification Routine"), this);
    auto* routineColumn = new QVBoxLayout(routineBox);
    auto* routineGroup = new QButtonGroup(routineBox);
    for (const RoutineRadio& entry : kRoutines) {
        QRadioButton* button = radio(entry.id, entry.text, routineBox);
        routineGroup->addButton(button, entry.id);
        routineColumn->addWidget(button);
        connect(button, &QRadioButton::clicked, this, [this, routine = entry.routine] {
            state_ = choose_routine(state_, routine);
            show_state();
        });
    }

    auto* optionsBox = new QGroupBox(QStringLiteral("Options"), this);
    auto* optionsColumn = new QVBoxLayout(optionsBox);
    const char* optionTexts[] = {"Complemented Functions", "Display All Prime Implicants",
                                 "Identify Essential Prime Implicants", "Display Input and Gate Costs",
                                 "Overwrite the Output Window"};
    int id = 618;
    for (const char* text : optionTexts) optionsColumn->addWidget(check(id++, text, optionsBox));

    for (int outputId : {605, 606, 607})
        connect(controls_[outputId], &QAbstractButton::clicked, this, [this, outputId] {
            state_.options.output_format = static_cast<OutputFormat>('0' + (outputId - 605));
        });
    connect(controls_[609], &QAbstractButton::clicked, this, [this] { state_.options.form = EquationForm::SumOfProducts; });
    connect(controls_[610], &QAbstractButton::clicked, this, [this] { state_.options.form = EquationForm::ProductOfSums; });

    auto* left = new QVBoxLayout;
    left->addWidget(outputBox);
    left->addWidget(formBox);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(routineBox);
    right->addWidget(optionsBox);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);

    QDialogButtonBox* buttons = ok_cancel_buttons(this);
    auto* main = new QVBoxLayout(this);
    main->addLayout(columns);
    main->addWidget(buttons);
    show_state();
}

QRadioButton* CSimplifyDialog::radio(int id, const char* text, QWidget* parent) {
    auto* button = new QRadioButton(QString::fromLatin1(text), parent);
    button->setObjectName(control_name(id));
    controls_[id] = button;
    return button;
}

QCheckBox* CSimplifyDialog::check(int id, const char* text, QWidget* parent) {
    auto* box = new QCheckBox(QString::fromLatin1(text), parent);
    box->setObjectName(control_name(id));
    controls_[id] = box;
    return box;
}

void CSimplifyDialog::show_state() {
    const SimplifyOptions& options = state_.options;
    controls_[605 + (static_cast<int>(options.output_format) - '0')]->setChecked(true);
    controls_[options.form == EquationForm::ProductOfSums ? 610 : 609]->setChecked(true);
    for (const RoutineRadio& entry : kRoutines) {
        controls_[entry.id]->setChecked(entry.routine == options.routine);
        const bool enabled = is_petrick(entry.routine)    ? state_.petrick_enabled
                             : is_espresso(entry.routine) ? state_.espresso_enabled
                                                          : true;
        controls_[entry.id]->setEnabled(enabled);
    }
    controls_[607]->setEnabled(state_.pla_table_enabled);
    controls_[610]->setEnabled(state_.product_of_sums_enabled);
    for (int id : kOptionChecks) controls_[id]->setEnabled(state_.pi_options_enabled);
    controls_[622]->setEnabled(false);
}

SimplifyOptions CSimplifyDialog::options() const {
    SimplifyOptions options = state_.options;
    // The PI chart options count only where they can be chosen.
    options.complemented = state_.pi_options_enabled && controls_.at(618)->isChecked();
    options.all_primes = state_.pi_options_enabled && controls_.at(619)->isChecked();
    options.essentials = state_.pi_options_enabled && controls_.at(620)->isChecked();
    options.costs = state_.pi_options_enabled && controls_.at(621)->isChecked();
    options.overwrite = false;
    return options;
}

}  // namespace vrx
