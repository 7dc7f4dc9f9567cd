#include "ui/setup/setup_about_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "setup/setup_strings.h"
#include "ui/shell/program_icon.h"

namespace vrx::setup {

CSetupAboutDlg::CSetupAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("About"));
    auto* icon = new QLabel(this);
    icon->setPixmap(program_icon().pixmap(32, 32));
    auto* version = new QLabel(QString::fromLatin1(kVersionText.data(), kVersionText.size()), this);
    version->setObjectName(QStringLiteral("version"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setCenterButtons(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* line = new QHBoxLayout;
    line->addWidget(icon);
    line->addSpacing(16);
    line->addWidget(version);
    line->addStretch();
    line->addSpacing(32);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(line);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace vrx::setup
