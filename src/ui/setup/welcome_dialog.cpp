#include "ui/setup/welcome_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace vrx::setup {

namespace {
constexpr int kDestinationLimit = 223;
}

CWelcomeDlg::CWelcomeDlg(const QString& caption, const QString& proposed, QWidget* parent) : QDialog(parent) {
    setWindowTitle(caption);
    auto* intro = new QLabel(QStringLiteral("Setup will install this application into the following directory, "
                                            "which it will create on your hard disk."),
                             this);
    auto* other = new QLabel(QStringLiteral("If you want to install the application in a different directory "
                                            "and/or drive. Type the name of the directory below:"),
                             this);
    for (QLabel* label : {intro, other}) label->setWordWrap(true);

    copyTo_ = new QLineEdit(proposed.left(kDestinationLimit), this);
    copyTo_->setObjectName(QStringLiteral("copyTo"));
    copyTo_->setMaxLength(kDestinationLimit);
    auto* copyToLabel = new QLabel(QStringLiteral("Copy to:"), this);
    copyToLabel->setBuddy(copyTo_);

    ok_ = new QPushButton(QStringLiteral("&Ok"), this);
    ok_->setObjectName(QStringLiteral("ok"));
    ok_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(copyTo_, &QLineEdit::textChanged, this, [this](const QString& text) { ok_->setEnabled(!text.isEmpty()); });
    ok_->setEnabled(!copyTo_->text().isEmpty());

    auto* field = new QHBoxLayout;
    field->addWidget(copyToLabel);
    field->addWidget(copyTo_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(other);
    layout->addSpacing(8);
    layout->addLayout(field);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    setMinimumWidth(420);
}

QString CWelcomeDlg::destination() const { return copyTo_->text(); }

// Centred across the screen, with its top at a third of the screen's height.
void CWelcomeDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + area.height() / 3);
    }
}

}  // namespace vrx::setup
