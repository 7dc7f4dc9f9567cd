#include "ui/shell/about_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>

#include "base/messages.h"
#include "ui/shell/program_icon.h"

namespace vrx {

namespace {
constexpr int kVersionTextLimit = 30;  // the version control holds at most 30 characters
}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("About Vorlix"));

    auto* icon = new QLabel(this);
    icon->setPixmap(program_icon().pixmap(32, 32));
    auto* product = new QLabel(QStringLiteral("Vorlix, 2nd Edition"), this);
    auto* version = new QLabel(QString::fromLatin1(message_text(msg::Version)).left(kVersionTextLimit), this);
    version->setObjectName(QStringLiteral("version"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(product, 0, 1);
    layout->addWidget(version, 1, 1);
    layout->addWidget(buttons, 0, 2, 2, 1, Qt::AlignTop);
    layout->setHorizontalSpacing(16);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace vrx
