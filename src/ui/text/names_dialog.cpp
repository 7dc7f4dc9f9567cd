/*
 * Edits two lists of names through one set of 16 fields per list, which both pages share. The
 * lists hold the names of both pages, while the fields hold only the page on view, so typed text
 * must be taken back into the lists before the page changes or the names are checked. Nothing
 * reaches the caller's names until accept() has passed its check, so cancelling leaves them
 * unchanged.
 */
#include "ui/text/names_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/prompter.h"
#include "ui/shell/dialog_parts.h"
#include "ui/shell/text_convert.h"

namespace vrx {

namespace {

// The two ranges adjoin: 737 + 16 = 753, so a change to the fields per list must move the second
// start too.
constexpr int kFirstVariableField = 737;
constexpr int kFirstFunctionField = 753;
constexpr int kColumns = 4;

}  // namespace

// The names and the prompter are kept by reference and must outlive the dialog.
CNamesDialog::CNamesDialog(CNames& names, int variables, int functions, Prompter& prompter, QWidget* parent,
                           bool karnaughMap)
    : QDialog(parent), names_(names), prompter_(prompter) {
    setWindowTitle(tr("NAMES"));
    // The copies take the document's counts first, so new positions show their default names.
    CNames copy = names;
    copy.resize_names(names_list::Variables, variables);
    copy.resize_names(names_list::Functions, functions);
    lists_[0] = copy.names(names_list::Variables);
    lists_[1] = copy.names(names_list::Functions);

    auto* main = new QVBoxLayout(this);
    const char* captions[2] = {"INPUT VARIABLE NAMES:", "OUTPUT FUNCTION NAMES:"};
    const int firstField[2] = {kFirstVariableField, kFirstFunctionField};
    for (int list = 0; list < 2; ++list) {
        main->addWidget(new QLabel(QString::fromLatin1(captions[list]), this));
        auto* grid = new QGridLayout;
        for (int i = 0; i < kFieldsPerList; ++i) {
            auto* label = new QLabel(this);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            auto* field = new QLineEdit(this);
            field->setObjectName(control_name(firstField[list] + i));
            field->setMaxLength(karnaughMap ? 2 : 10);
            field->setFixedWidth(fontMetrics().horizontalAdvance(QLatin1Char('W')) * 8);
            // Each name takes two grid columns, label then field: i = 6 lands in row 1 with its
            // label in column 4 and its field in column 5.
            grid->addWidget(label, i / kColumns, 2 * (i % kColumns));
            grid->addWidget(field, i / kColumns, 2 * (i % kColumns) + 1);
            labels_[static_cast<std::size_t>(list)][static_cast<std::size_t>(i)] = label;
            fields_[static_cast<std::size_t>(list)][static_cast<std::size_t>(i)] = field;
        }
        // The empty column after the last pair takes the spare width, so the fields stay together
        // at the left.
        grid->setColumnStretch(2 * kColumns, 1);
        main->addLayout(grid);
    }

    auto* range = new QGroupBox(tr("Select Range"), this);
    auto* rangeRow = new QHBoxLayout(range);
    low_ = new QRadioButton(QStringLiteral("1-16"), range);
    low_->setObjectName(QStringLiteral("ctl770"));
    high_ = new QRadioButton(QStringLiteral("17-32"), range);
    high_->setObjectName(QStringLiteral("ctl771"));
    rangeRow->addWidget(low_);
    rangeRow->addWidget(high_);
    rangeRow->addStretch();
    // One long list is enough for a second page: with 20 variables and 5 functions, it shows
    // variables 17 to 20 and no function fields.
    const bool twoPages = variables > kFieldsPerList || functions > kFieldsPerList;
    low_->setEnabled(twoPages);
    high_->setEnabled(twoPages);
    low_->setChecked(true);
    // A switch toggles both radios, one off and one on; only the one turned on changes the page.
    connect(low_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) show_page(0);
    });
    connect(high_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) show_page(1);
    });

    QDialogButtonBox* buttons = ok_cancel_buttons(this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(range);
    bottom->addWidget(buttons, 0, Qt::AlignBottom);
    main->addLayout(bottom);

    // The first page is filled here and not by show_page(0), which returns at once because page 0
    // is already current.
    page_ = 0;
    for (int list = 0; list < 2; ++list) {
        for (int i = 0; i < kFieldsPerList; ++i) {
            const auto position = static_cast<std::size_t>(i);
            const NameList& names_of = lists_[static_cast<std::size_t>(list)];
            QLineEdit* field = fields_[static_cast<std::size_t>(list)][position];
            QLabel* label = labels_[static_cast<std::size_t>(list)][position];
            const bool shown = position < names_of.size();
            field->setVisible(shown);
            label->setVisible(shown);
            if (shown) field->setText(QString::fromLatin1(names_of[position].c_str()));
            label->setText(QStringLiteral("%1:").arg(i + 1));
        }
    }
    fields_[0][0]->setFocus();
}

// Reads the fields into the positions of page_, so it must run while page_ still names the page on
// view. On page 1, field 3 belongs to position 19; fields beyond the end of a list are hidden and
// skipped.
void CNamesDialog::take_page() {
    for (std::size_t list = 0; list < 2; ++list) {
        for (std::size_t i = 0; i < kFieldsPerList; ++i) {
            const std::size_t position = static_cast<std::size_t>(page_) * kFieldsPerList + i;
            if (position < lists_[list].size()) lists_[list][position] = latin1_bytes(fields_[list][i]->text());
        }
    }
}

void CNamesDialog::show_page(int page) {
    if (page == page_) return;
    // Must come before page_ changes, or the text of the old page would be stored under the
    // positions of the new one.
    take_page();
    page_ = page;
    for (std::size_t list = 0; list < 2; ++list) {
        for (std::size_t i = 0; i < kFieldsPerList; ++i) {
            const std::size_t position = static_cast<std::size_t>(page_) * kFieldsPerList + i;
            const bool shown = position < lists_[list].size();
            fields_[list][i]->setVisible(shown);
            labels_[list][i]->setVisible(shown);
            labels_[list][i]->setText(QStringLiteral("%1:").arg(position + 1));
            // Hidden fields are emptied so that they keep no text from the other page.
            fields_[list][i]->setText(shown ? QString::fromLatin1(lists_[list][position].c_str()) : QString());
        }
    }
}

// Takes the page on view first, so the check covers both pages with the latest text. On an error
// the dialog stays open with all edits kept, and neither list has been handed over.
void CNamesDialog::accept() {
    take_page();
    if (std::optional<std::string_view> error = names_dialog_error(lists_[0], lists_[1])) {
        prompter_.show(std::string(*error), Icon::Warning);
        return;
    }
    names_.set_names(names_list::Variables, lists_[0]);
    names_.set_names(names_list::Functions, lists_[1]);
    QDialog::accept();
}

}  // namespace vrx
