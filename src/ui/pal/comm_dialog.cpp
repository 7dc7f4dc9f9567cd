#include "ui/pal/comm_dialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/shell/dialog_parts.h"
#include "ui/shell/text_convert.h"

namespace vrx {

namespace {

struct Choice {
    int id;
    QString text;
};

// A group box of radios; each radio's id is its control number, the first one checked.
QButtonGroup* radio_group(QWidget& parent, const QString& caption, const std::vector<Choice>& choices,
                          QLayout* into) {
    auto* box = new QGroupBox(caption, &parent);
    auto* layout = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (const Choice& choice : choices) {
        auto* radio = new QRadioButton(choice.text, box);
        radio->setObjectName(control_name(choice.id));
        group->addButton(radio, choice.id);
        layout->addWidget(radio);
    }
    group->button(choices.front().id)->setChecked(true);
    into->addWidget(box);
    return group;
}

constexpr int kFirstPortId = 2707;
constexpr int kFirstBaudId = 2711;

}  // namespace

CCommDialog::CCommDialog(const PortMap& devices, QWidget* parent) : QDialog(parent), ports_(devices) {
    setWindowTitle(latin1_text(kCommDialogCaption));
    auto* groups = new QHBoxLayout;
    std::vector<Choice> ports;
    for (std::size_t i = 0; i < kPortNames.size(); ++i)
        ports.push_back({kFirstPortId + static_cast<int>(i), QString::fromLatin1(kPortNames[i].data(), 4)});
    port_ = radio_group(*this, tr("Comm Port"), ports, groups);
    std::vector<Choice> bauds;
    for (std::size_t i = 0; i < kBaudRates.size(); ++i)
        bauds.push_back({kFirstBaudId + static_cast<int>(i), QString::number(kBaudRates[i])});
    baud_ = radio_group(*this, tr("Baud Rate"), bauds, groups);
    parity_ = radio_group(*this, tr("Parity"), {{2717, tr("None")}, {2715, tr("Even")}, {2716, tr("Odd")}}, groups);
    dataBits_ = radio_group(*this, tr("Data Bits"), {{2718, QStringLiteral("8")}, {2719, QStringLiteral("7")}}, groups);

    // The device behind the chosen port; what is typed is kept per port.
    device_ = new QLineEdit(QString::fromStdString(ports_.devices[0]), this);
    device_->setObjectName(QStringLiteral("device"));
    device_->setPlaceholderText(tr("e.g. /dev/ttyUSB0"));
    connect(port_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (!checked) return;
        ports_.devices[shownPort_] = typed_device(shownPort_);
        shownPort_ = port_index();
        device_->setText(QString::fromStdString(ports_.devices[shownPort_]));
    });
    auto* deviceRow = new QFormLayout;
    deviceRow->addRow(tr("Serial device of the port:"), device_);

    QDialogButtonBox* buttons = ok_cancel_buttons(this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(deviceRow);
    layout->addWidget(buttons);
}

CommSettings CCommDialog::settings() const {
    CommSettings settings;
    settings.port = port_->checkedId() - kFirstPortId;
    settings.baudRate = kBaudRates[static_cast<std::size_t>(baud_->checkedId() - kFirstBaudId)];
    switch (parity_->checkedId()) {
    case 2715: settings.parity = Parity::Even; break;
    case 2716: settings.parity = Parity::Odd; break;
    default: settings.parity = Parity::None; break;
    }
    settings.dataBits = dataBits_->checkedId() == 2719 ? 7 : 8;
    return settings;
}

std::size_t CCommDialog::port_index() const { return static_cast<std::size_t>(port_->checkedId() - kFirstPortId); }

std::string CCommDialog::typed_device(std::size_t port) const {
    const QString typed = device_->text().trimmed();
    return typed.isEmpty() ? PortMap{}.devices[port] : typed.toStdString();
}

QString CCommDialog::port_name() const {
    return latin1_text(kPortNames[port_index()]);
}

std::string CCommDialog::device() const { return port_map().devices[port_index()]; }

PortMap CCommDialog::port_map() const {
    PortMap map = ports_;
    map.devices[shownPort_] = typed_device(shownPort_);
    return map;
}

}  // namespace vrx
