#pragma once
// What the program's dialogs build alike: controls named after their control number, the OK /
// Cancel row, two-digit count fields and group boxes of radio buttons that stand for codes.

#include <QString>
#include <QStringList>

#include <vector>

class QBoxLayout;
class QButtonGroup;
class QDialog;
class QDialogButtonBox;
class QGroupBox;
class QLineEdit;
class QWidget;

namespace vrx {

struct RadioGroup;

// "ctl" followed by the control number: the object name every dialog control carries.
QString control_name(int control);

// OK and Cancel, wired to the dialog's accept and reject; the caller places the row. The dialog
// opens wide enough for its whole title.
QDialogButtonBox* ok_cancel_buttons(QDialog* dialog);
// The width a dialog needs to show a title whole.
int dialog_width_for_title(const QString& title);

// A field of at most two digits holding `value`, named after its control.
QLineEdit* count_field(QWidget* parent, int control, int value);

// The whole number in a field (blanks around it allowed); `otherwise` when it holds none.
int field_number(const QLineEdit* field, int otherwise);
// Gives a field the focus with its text selected, for typing over.
void focus_field(QLineEdit* field);

// One radio button of a group: its control number, its text and the code it stands for.
struct RadioItem {
    int control;
    QString text;
    char code;
};

// Radios numbered from `firstControl` standing for the codes '0', '1', ... in order.
std::vector<RadioItem> numbered_radios(int firstControl, const QStringList& texts);
// The radios of a group the core describes.
std::vector<RadioItem> radio_items(const RadioGroup& group);

// A column of radios in `box`, the one of the `selected` code checked (none when no code
// matches). The buttons' ids in the group are their positions.
QButtonGroup* fill_radio_box(QGroupBox* box, const std::vector<RadioItem>& items, char selected);
// The same in a new group box with the caption, added to `into`.
QButtonGroup* add_radio_box(QBoxLayout* into, const QString& caption, const std::vector<RadioItem>& items,
                            char selected, QWidget* parent);

// The code of the checked radio; `fallback` when none is checked or there is no group.
char checked_code(const QButtonGroup* group, char fallback);

}  // namespace vrx
