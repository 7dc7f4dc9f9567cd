#include "ui/setup/status_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/prompter.h"
#include "setup/setup_strings.h"

namespace vrx::setup {

CStatusDlg::CStatusDlg(Prompter& prompter, QWidget* parent) : QDialog(parent), prompter_(prompter) {
    operation_ = new QLabel(this);
    operation_->setObjectName(QStringLiteral("operation"));
    item_ = new QLabel(this);
    item_->setObjectName(QStringLiteral("item"));
    // A long path is cut rather than widening the window.
    item_->setMinimumWidth(1);
    item_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    gauge_ = new QProgressBar(this);
    gauge_->setObjectName(QStringLiteral("gauge"));
    cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel_->setObjectName(QStringLiteral("cancel"));
    cancel_->setAutoDefault(false);
    connect(cancel_, &QPushButton::clicked, this, &CStatusDlg::ask_cancel);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(operation_);
    layout->addWidget(item_);
    layout->addWidget(gauge_);
    layout->addLayout(buttons);
    setMinimumWidth(400);
}

void CStatusDlg::open_cleared(const QString& caption) {
    setWindowTitle(caption);
    operation_->clear();
    item_->clear();
    gauge_->setRange(0, 1);
    gauge_->setValue(0);
    cancel_->setEnabled(true);
    cancelled_ = false;
    show();
}

void CStatusDlg::set_operation(const QString& text) { operation_->setText(text); }
void CStatusDlg::set_item(const QString& text) { item_->setText(text); }
void CStatusDlg::set_range(int range) { gauge_->setRange(0, std::max(range, 1)); }
void CStatusDlg::set_position(int position) { gauge_->setValue(position); }

void CStatusDlg::reject() {
    if (cancel_->isEnabled()) ask_cancel();
}

void CStatusDlg::ask_cancel() {
    const Prompt question{fill(str::ConfirmCancel), Buttons::YesNo, Icon::Question, std::string(kCaption), Answer::No};
    if (prompter_.ask(question) != Answer::Yes) return;
    cancel_->setEnabled(false);
    cancelled_ = true;
}

}  // namespace vrx::setup
