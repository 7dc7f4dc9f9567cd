/*
 * Builds the modal Qt dialogs through which a state table's format, headings, password, reduction,
 * flip-flop and assignment choices are entered. A caller constructs a dialog from a plain values
 * struct, runs exec() and reads the result back only after Accepted. Radio choices travel as
 * character codes, '0' plus the button's id, so the order of the texts in a group is part of the
 * data format. Range and enabling rules stay in the values structs; the widgets only show them and
 * feed them. The host at the end wraps some of these dialogs as yes/no calls that change the
 * caller's struct on OK alone.
 */
#include "ui/state/state_dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/prompter.h"
#include "input/names.h"
#include "ui/shell/dialog_parts.h"
#include "ui/text/names_dialog.h"

namespace vrx {

namespace {

// A group box of radios numbered from `firstControl`, standing for the codes '0', '1', ... in order.
QButtonGroup* radio_group(QVBoxLayout* into, const QString& caption, int firstControl, const QStringList& texts,
                          char selected, QWidget* parent) {
    // Button ids count from 0 within the group, whatever the control number is, so id 2 is the
    // third text and stands for code '2'. Inserting or reordering texts would change the meaning
    // of codes already held in the values.
    return add_radio_box(into, caption, numbered_radios(firstControl, texts), selected, parent);
}

}  // namespace

// --- 107 ------------------------------------------------------------------------------------

CStateFormatDialog::CStateFormatDialog(const StateTableFormatDialog& values, Prompter& prompter, QWidget* parent)
    : QDialog(parent), values_(values), prompter_(prompter) {
    setWindowTitle(QStringLiteral("INPUT STATE TABLE FORMAT"));
    auto* counts = new QFormLayout;
    // The second argument is the control number, which goes into the widget's object name; the
    // third is the count shown at first.
    columns_ = count_field(this, 502, values.columnCount);
    inputs_ = count_field(this, 504, values.inputCount);
    outputs_ = count_field(this, 506, values.outputCount);
    nameLength_ = count_field(this, 523, values.nameLength);
    counts->addRow(tr("Number of Next State Columns:"), columns_);
    counts->addRow(tr("Number of Input Variables:"), inputs_);
    counts->addRow(tr("Number of Output Variables:"), outputs_);
    counts->addRow(tr("Length of State Names:"), nameLength_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(counts);
    // Control numbers run on from the first one: three texts from 508 take 508 to 510, and their
    // codes are '0' to '2'.
    names_ = radio_group(layout, tr("Input and Output Variable Names:"), 508,
                         {tr("Use Default Names (Do Not Enter)"), tr("Enter Names"), tr("Use Current Names")},
                         values.namesCode, this);
    machine_ = radio_group(layout, tr("Machine Type:"), 512, {tr("Mealy Machine"), tr("Moore Machine")},
                           values.machineType, this);
    headings_ = radio_group(layout, tr("Column Headings:"), 515,
                            {tr("Use Default Straight Binary Order"), tr("Enter Heading"), tr("Use Current Heading")},
                            values.headingMode, this);
    layout->addWidget(ok_cancel_buttons(this));
}

// Works on a copy, so a refused entry leaves values_ as it was when the dialog opened. Both OK and
// the Enter key on the default button end up here, since QDialog::accept is virtual.
void CStateFormatDialog::accept() {
    // A field that is not a number reads as out of range (-1), so the range message names it.
    StateTableFormatDialog edited = values_;
    edited.columnCount = field_number(columns_, -1);
    edited.inputCount = field_number(inputs_, -1);
    edited.outputCount = field_number(outputs_, -1);
    edited.nameLength = field_number(nameLength_, -1);
    // The code held so far is passed along as the fallback for a group without a checked radio.
    edited.namesCode = checked_code(names_, values_.namesCode);
    edited.machineType = checked_code(machine_, values_.machineType);
    edited.headingMode = checked_code(headings_, values_.headingMode);
    // Returning before QDialog::accept keeps exec() running with the typed texts still in the
    // fields, so the user can correct just the wrong one.
    if (std::optional<std::string> error = edited.RangeError()) {
        prompter_.show(*error, Icon::Warning);
        return;
    }
    // Stored before the dialog closes, because the caller reads values() as soon as exec() returns
    // Accepted.
    values_ = edited;
    QDialog::accept();
}

// --- 122 ------------------------------------------------------------------------------------

CHeadingsDialog::CHeadingsDialog(const HeadingsDialogValues& values, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("COLUMN HEADINGS"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Enter Table Heading in Binary (0,1,-)"), this));
    auto* form = new QFormLayout;
    // The position in the vector ties everything together: heading 2 gets control 1239, row label
    // "2" and edits_[2]. Labels count from 0 here, unlike the state variable names, which are
    // labelled from 1.
    for (std::size_t i = 0; i < values.headings.size(); ++i) {
        auto* edit = new QLineEdit(QString::fromStdString(values.headings[i]), this);
        edit->setObjectName(control_name(1237 + static_cast<int>(i)));
        // A limit of 0 would make the line edit take no characters at all, so at least one is
        // allowed.
        edit->setMaxLength(std::max(1, values.maxLength));
        form->addRow(QString::number(i), edit);
        // The dialog owns the edit as its parent; edits_ only points to it and must not delete it.
        edits_.push_back(edit);
    }
    layout->addLayout(form);
    layout->addWidget(ok_cancel_buttons(this));
    // With no columns there is no first edit, and front() on an empty vector is undefined.
    if (!edits_.empty()) edits_.front()->setFocus();
}

// Returns the texts in column order exactly as typed. Characters other than 0, 1 and - are not
// filtered here, and an empty field gives an empty string.
std::vector<std::string> CHeadingsDialog::headings() const {
    std::vector<std::string> texts;
    for (const QLineEdit* edit : edits_) texts.push_back(edit->text().toStdString());
    return texts;
}

// --- 102 ------------------------------------------------------------------------------------

CPasswordDialog::CPasswordDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("PASSWORD"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Enter Password:"), this));
    edit_ = new QLineEdit(this);
    edit_->setObjectName(control_name(803));
    edit_->setMaxLength(kMaxPasswordChars);
    edit_->setEchoMode(QLineEdit::Password);
    edit_->setStyleSheet(QStringLiteral("lineedit-password-character: 247"));  // shown as 0xF7
    layout->addWidget(edit_);
    layout->addWidget(ok_cancel_buttons(this));
    edit_->setFocus();
}

// The text must be copied before clear() empties the field. A second call therefore returns an
// empty string.
std::string CPasswordDialog::take_entry() {
    std::string entry = edit_->text().toStdString();
    edit_->clear();
    return entry;
}

// Cancel gives nullopt, while OK on an empty field gives an empty string, so a caller can tell the
// two apart. The dialog is a local object and still holds its entry after exec() has hidden it.
std::optional<std::string> QtPasswordSource::enter_password() {
    CPasswordDialog dialog(parent_);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.take_entry();
}

// --- 124 ------------------------------------------------------------------------------------

CReductionDialog::CReductionDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("STATE REDUCTION OPTION:"));
    auto* layout = new QVBoxLayout(this);
    auto* box = new QGroupBox(tr("Display Reduced Table in:"), this);
    // Radio buttons with the same parent exclude each other by default in Qt, so the box needs no
    // button group.
    auto* radios = new QVBoxLayout(box);
    auto* newWindow = new QRadioButton(tr("New Edit Window"), box);
    newWindow->setObjectName(control_name(1304));
    newWindow->setChecked(true);
    overwrite_ = new QRadioButton(tr("Edit Window (Overwrite Current Table)"), box);
    overwrite_->setObjectName(control_name(1305));
    radios->addWidget(newWindow);
    radios->addWidget(overwrite_);
    layout->addWidget(box);
    exact_ = new QCheckBox(tr("Exact reduction of don't-cares (beyond the classic routine)"), this);
    exact_->setObjectName(QStringLiteral("exactReduction"));
    layout->addWidget(exact_);
    layout->addWidget(ok_cancel_buttons(this));
}

// One radio of the two is always checked, New Edit Window at first, so asking the other one
// settles the choice.
char CReductionDialog::target() const {
    return overwrite_->isChecked() ? reduction_target::Overwrite : reduction_target::NewWindow;
}

bool CReductionDialog::exact() const { return exact_->isChecked(); }

// --- 115 ------------------------------------------------------------------------------------

CFlipFlopDialog::CFlipFlopDialog(const FlipFlopDialog& values, bool assignmentDialog, QWidget* parent)
    : QDialog(parent), values_(values) {
    setWindowTitle(QStringLiteral("FLIP-FLOP EQUATIONS OPTIONS"));
    auto* layout = new QVBoxLayout(this);
    types_ = radio_group(layout, tr("Flip-Flop Type:"), 1504,
                         {tr("D--Delay Flip-Flop"), tr("T--Trigger Flip-Flop"), tr("SR--Set-Reset Flip-Flop"),
                          tr("JK--JK Flip-Flop")},
                         values.flipFlopType, this);
    // A type code that matches no radio leaves the group unchecked, with checkedId() at -1. The D
    // type is then chosen, so that the dialog never opens without a type.
    if (types_->checkedId() < 0) types_->button(0)->setChecked(true);
    auto* options = radio_group(layout, tr("Assignment Options:"), 1510,
                                {tr("Use Current Assignment"), tr("Display Assignment dialog box")},
                                values.displayAssignment ? '1' : '0', this);
    options->button(1)->setEnabled(assignmentDialog);
    // This dialog has no accept() of its own: values_ follows each click at once.
    // ChooseAssignmentOption decides whether the type still matters, and the type radios are then
    // enabled or disabled to match.
    connect(options, &QButtonGroup::idClicked, this, [this](int id) {
        values_.ChooseAssignmentOption(id == 1);
        for (QAbstractButton* radio : types_->buttons()) radio->setEnabled(values_.typeRadiosEnabled);
    });
    // Turns the id into its code: clicking the SR radio, id 2, stores '2'.
    connect(types_, &QButtonGroup::idClicked, this, [this](int id) { values_.flipFlopType = static_cast<char>('0' + id); });
    // idClicked reports user clicks only, not setChecked(). Without this line a type chosen by the
    // fallback above would be on screen but missing from values_.
    values_.flipFlopType = checked_code(types_, '0');
    layout->addWidget(ok_cancel_buttons(this));
}

// --- 123 ------------------------------------------------------------------------------------

CAssignmentDialog::CAssignmentDialog(const AssignmentDialog& values, Prompter& prompter, QWidget* parent)
    : QDialog(parent), values_(values), prompter_(prompter) {
    setWindowTitle(QStringLiteral("STATE ASSIGNMENT OPTIONS:"));
    auto* layout = new QVBoxLayout(this);
    auto* counts = new QFormLayout;
    count_ = count_field(this, 1404, values.count);
    counts->addRow(tr("Number of State Variables:"), count_);
    layout->addLayout(counts);
    names_ = radio_group(layout, tr("State Variable Names:"), 1408,
                         {tr("Use Default Names (Do Not Enter)"), tr("Enter Names"), tr("Use Current Names")},
                         values.namesMode, this);
    // The third choice can be picked only if the values say that current names exist to be used.
    names_->button(2)->setEnabled(values.currentNamesEnabled);
    routines_ = radio_group(layout, tr("Assignment Routines:"), 1412,
                            {tr("Display or Change State Assignment"), tr("Use Default Straight-Binary Assignment"),
                             tr("Hide State Assignment")},
                            values.routine, this);
    routines_->button(1)->setEnabled(values.defaultRoutineEnabled);
    routines_->button(2)->setEnabled(values.hideEnabled);
    formats_ = radio_group(layout, tr("Format for Input Assigment:"), 1428,
                           {tr("Decimal"), tr("Binary (0,1)"), tr("Hexadecimal"), tr("Octal")}, values.format, this);
    // Since idClicked is not sent for setChecked(), click_routine can put a radio back without
    // calling itself again.
    connect(routines_, &QButtonGroup::idClicked, this, &CAssignmentDialog::click_routine);
    layout->addWidget(ok_cancel_buttons(this));
    // Must come after the count field and the format group are created, as it writes to both.
    show_values();
    count_->setFocus();
}

// Until this runs the typed count exists only as text in the field, so it has to come before any
// rule in values_ that looks at the count.
void CAssignmentDialog::take_count() {
    values_.count = field_number(count_, -1);  // not a number reads as out of range
}

// The count is taken first because show_values() writes values_.count back into the field. If the
// user typed 5 over 3 and then clicked a routine, skipping that step would let the old 3 replace
// the 5.
void CAssignmentDialog::click_routine(int id) {
    take_count();
    if (!values_.ClickRoutine(static_cast<char>('0' + id), prompter_)) {
        // Refused: the radio of the routine in force stays checked.
        routines_->button(values_.routine - '0')->setChecked(true);
        return;
    }
    show_values();
}

// Brings the widgets in line with values_ after a routine click may have changed the count or
// whether an input format applies.
void CAssignmentDialog::show_values() {
    count_->setText(QString::number(values_.count));
    for (QAbstractButton* radio : formats_->buttons()) radio->setEnabled(values_.formatEnabled);
}

void CAssignmentDialog::accept() {
    take_count();
    if (std::optional<std::string> error = values_.RangeError()) {
        prompter_.show(*error, Icon::Warning);
        return;
    }
    values_.namesMode = checked_code(names_, values_.namesMode);
    values_.format = checked_code(formats_, values_.format);
    QDialog::accept();
}

// --- 121 ------------------------------------------------------------------------------------

CStateVarNamesDialog::CStateVarNamesDialog(const StateVarNamesDialogValues& values, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("STATE VARIABLE NAMES"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // Stops at kMaxStateVariables even if more names are passed in, and the result then holds just
    // the names shown.
    for (std::size_t i = 0; i < values.names.size() && i < kMaxStateVariables; ++i) {
        auto* edit = new QLineEdit(QString::fromStdString(values.names[i]), this);
        edit->setObjectName(control_name(1137 + static_cast<int>(i)));
        edit->setMaxLength(values.maxLength);
        // Each name takes two grid columns, label then edit. Index 5 lands in row 1, column 1, so
        // its label "6" is in grid column 2 and its edit, control 1142, in grid column 3.
        const int row = static_cast<int>(i) / 4;
        const int column = static_cast<int>(i) % 4;
        grid->addWidget(new QLabel(QString::number(i + 1), this), row, 2 * column);
        grid->addWidget(edit, row, 2 * column + 1);
        edits_.push_back(edit);
    }
    layout->addLayout(grid);
    layout->addWidget(ok_cancel_buttons(this));
    if (!edits_.empty()) edits_.front()->setFocus();
}

// One entry per edit in the order shown; a blank field stays in the list as an empty name, so
// later names keep their positions.
NameList CStateVarNamesDialog::names() const {
    NameList names;
    for (const QLineEdit* edit : edits_) names.push_back(edit->text().toStdString());
    return names;
}

// --- host -----------------------------------------------------------------------------------

bool QtStateDialogHost::run_names(NamesDialogValues& values) {
    // The list sizes fix how many names of each kind the dialog handles. It edits the local
    // CNames, which is copied back only on OK, so Cancel leaves the caller's lists untouched.
    const int variables = static_cast<int>(values.variables.size());
    const int functions = static_cast<int>(values.functions.size());
    CNames names(variables, functions, 0);
    names.set_names(names_list::Variables, values.variables);
    names.set_names(names_list::Functions, values.functions);
    CNamesDialog dialog(names, variables, functions, prompter_, parent_);
    if (dialog.exec() != QDialog::Accepted) return false;
    values.variables = names.names(names_list::Variables);
    values.functions = names.names(names_list::Functions);
    return true;
}

// False means Cancel, with the caller's names unchanged.
bool QtStateDialogHost::run_state_var_names(StateVarNamesDialogValues& values) {
    CStateVarNamesDialog dialog(values, parent_);
    if (dialog.exec() != QDialog::Accepted) return false;
    values.names = dialog.names();
    return true;
}

// The headings go back as typed, so checking their characters is left to the caller.
bool QtStateDialogHost::run_headings(HeadingsDialogValues& values) {
    CHeadingsDialog dialog(values, parent_);
    if (dialog.exec() != QDialog::Accepted) return false;
    values.headings = dialog.headings();
    return true;
}

}  // namespace vrx
