#include "ui/shell/new_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "ui/shell/dialog_parts.h"

namespace vrx {

CNewDialog::CNewDialog(const QStringList& names, QWidget* parent) : QDialog(parent), list_(new QListWidget(this)) {
    setWindowTitle(tr("New"));
    list_->setObjectName(QStringLiteral("kinds"));
    list_->addItems(names);
    list_->setCurrentRow(0);
    // Tall enough to show every kind without scrolling.
    list_->setMinimumHeight(list_->sizeHintForRow(0) * (static_cast<int>(names.size()) + 1) + 2 * list_->frameWidth());
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    QDialogButtonBox* buttons = ok_cancel_buttons(this);
    auto* layout = new QVBoxLayout(this);
    // The label's mnemonic (Alt+N) leads to the list; without a buddy the '&' would be shown as is.
    auto* label = new QLabel(tr("&New"), this);
    label->setBuddy(list_);
    layout->addWidget(label);
    layout->addWidget(list_);
    layout->addWidget(buttons);
}

int CNewDialog::chosen() const { return list_->currentRow(); }

}  // namespace vrx
