#pragma once
// The dialogs of State Table windows: 107 "INPUT STATE TABLE FORMAT", 122 (column headings),
// 102 (password), 124 "STATE REDUCTION OPTION:", 115 "FLIP-FLOP EQUATIONS OPTIONS",
// 123 "STATE ASSIGNMENT OPTIONS:" and 121 "STATE VARIABLE NAMES", and
// the host through which the sequential routines open their nested dialogs. Controls are named
// "ctl" followed by their control number.

#include <QDialog>

#include <optional>
#include <vector>

#include "sequential/dialog_host.h"
#include "sequential/flip_flops.h"
#include "sequential/format_dialog.h"
#include "sequential/state_assignment.h"
#include "sequential/state_reduction.h"
#include "sequential/table_storage.h"

class QButtonGroup;
class QLineEdit;
class QCheckBox;
class QRadioButton;

namespace vrx {

class Prompter;

class CStateFormatDialog : public QDialog {
    Q_OBJECT
public:
    CStateFormatDialog(const StateTableFormatDialog& values, Prompter& prompter, QWidget* parent = nullptr);
    const StateTableFormatDialog& values() const { return values_; }
    // Refuses values out of range with the standard range message; the dialog stays open.
    void accept() override;

private:
    StateTableFormatDialog values_;
    Prompter& prompter_;
    QLineEdit* columns_ = nullptr;
    QLineEdit* inputs_ = nullptr;
    QLineEdit* outputs_ = nullptr;
    QLineEdit* nameLength_ = nullptr;
    QButtonGroup* names_ = nullptr;
    QButtonGroup* machine_ = nullptr;
    QButtonGroup* headings_ = nullptr;
};

// Dialog 122: one edit per shown column (1237 ..), each at most inputCount characters.
class CHeadingsDialog : public QDialog {
    Q_OBJECT
public:
    CHeadingsDialog(const HeadingsDialogValues& values, QWidget* parent = nullptr);
    std::vector<std::string> headings() const;

private:
    std::vector<QLineEdit*> edits_;
};

// Dialog 102: the entry is masked and never kept by the dialog after it was taken.
class CPasswordDialog : public QDialog {
    Q_OBJECT
public:
    explicit CPasswordDialog(QWidget* parent = nullptr);
    // The entry, once; the field is cleared.
    std::string take_entry();

private:
    QLineEdit* edit_ = nullptr;
};

// Dialog 124: '0' New Edit Window (1304), '1' overwrite the current table (1305), and a check
// box (off at first) for the exact reduction, where a don't-care takes whichever value helps.
class CReductionDialog : public QDialog {
    Q_OBJECT
public:
    explicit CReductionDialog(QWidget* parent = nullptr);
    char target() const;
    bool exact() const;

private:
    QRadioButton* overwrite_ = nullptr;
    QCheckBox* exact_ = nullptr;
};

// Dialog 115: flip-flop type 1504..1507 and the assignment option 1510/1511.
class CFlipFlopDialog : public QDialog {
    Q_OBJECT
public:
    // `assignmentDialog`: whether the state assignment dialog can be offered (radio 1511).
    CFlipFlopDialog(const FlipFlopDialog& values, bool assignmentDialog, QWidget* parent = nullptr);
    const FlipFlopDialog& values() const { return values_; }

private:
    FlipFlopDialog values_;
    QButtonGroup* types_ = nullptr;
};

// Dialog 123: the count 1404, names radios 1408..1410, routine radios 1412..1414 and format
// radios 1428..1431, with the enabling rules of the values.
class CAssignmentDialog : public QDialog {
    Q_OBJECT
public:
    CAssignmentDialog(const AssignmentDialog& values, Prompter& prompter, QWidget* parent = nullptr);
    const AssignmentDialog& values() const { return values_; }
    // Refuses a count out of range with the standard range message; the dialog stays open.
    void accept() override;

private:
    // The count field into the values; a field that is not a number reads as out of range.
    void take_count();
    void click_routine(int id);
    void show_values();

    AssignmentDialog values_;
    Prompter& prompter_;
    QLineEdit* count_ = nullptr;
    QButtonGroup* names_ = nullptr;
    QButtonGroup* routines_ = nullptr;
    QButtonGroup* formats_ = nullptr;
};

// Dialog 121: edits 1137..1152, four per row, the first `names.size()` shown.
class CStateVarNamesDialog : public QDialog {
    Q_OBJECT
public:
    CStateVarNamesDialog(const StateVarNamesDialogValues& values, QWidget* parent = nullptr);
    NameList names() const;

private:
    std::vector<QLineEdit*> edits_;
};

// Asks for a password with dialog 102.
class QtPasswordSource final : public PasswordSource {
public:
    explicit QtPasswordSource(QWidget* parent) : parent_(parent) {}
    std::optional<std::string> enter_password() override;

private:
    QWidget* parent_;
};

// The nested dialogs of the sequential routines as Qt dialogs. The graph code editor belongs to
// graph windows (their host adds it); here it answers Cancel.
class QtStateDialogHost : public StateDialogHost {
public:
    QtStateDialogHost(Prompter& prompter, QWidget* parent) : prompter_(prompter), parent_(parent) {}
    bool run_names(NamesDialogValues& values) override;
    bool run_headings(HeadingsDialogValues& values) override;
    bool run_state_var_names(StateVarNamesDialogValues& values) override;
    bool run_code_editor(CodeEditorValues&) override { return false; }

protected:
    QWidget* parent_widget() const { return parent_; }

private:
    Prompter& prompter_;
    QWidget* parent_;
};

}  // namespace vrx
