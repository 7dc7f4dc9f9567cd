#pragma once
// The names dialog (120): the names of up to 32 input variables and 32 functions, shown 16 at a
// time in two grids of four by four fields. It works on copies of the window's lists resized
// to the document's counts; OK checks that the names of each list are distinct and then
// replaces the window's variable and function names. Fields are named "ctl737" .. "ctl768",
// the page radios "ctl770" (1-16) and "ctl771" (17-32).

#include <QDialog>

#include <array>

#include "input/names.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace vrx {

class Prompter;

class CNamesDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kFieldsPerList = 16;

    // `karnaughMap`: names of at most 2 characters (else 10).
    CNamesDialog(CNames& names, int variables, int functions, Prompter& prompter, QWidget* parent = nullptr,
                 bool karnaughMap = false);

    void accept() override;
    // The page shown: 0 for names 1 to 16, 1 for names 17 to 32.
    int page() const { return page_; }

private:
    void show_page(int page);
    void take_page();

    CNames& names_;
    Prompter& prompter_;
    std::array<NameList, 2> lists_;  // variables, functions being edited
    std::array<std::array<QLineEdit*, kFieldsPerList>, 2> fields_{};
    std::array<std::array<QLabel*, kFieldsPerList>, 2> labels_{};
    QRadioButton* low_ = nullptr;
    QRadioButton* high_ = nullptr;
    int page_ = 0;
};

}  // namespace vrx
