/*
 * Puts Qt widgets over two models that make the decisions: a session behind the options dialog and
 * a PinDialog behind the pin boxes. In the first, a press of Auto or Manual packs the widgets'
 * state into a values struct, hands it to the session and turns the returned outcome into closing
 * or staying open. In the second, changed text reaches the model when its box loses the focus or
 * OK is pressed, and the widgets are then reloaded from the model. Both models are held by
 * reference and must outlive their dialog.
 */
#include "pal/make_jedec.h"
#include "ui/pal/jedec_dialogs.h"
#include "ui/shell/dialog_parts.h"
#include "ui/shell/text_convert.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vrx {

namespace {

// A group of three radios (high, low, none) numbered from `firstControl`, ids 0..2 in order.
QButtonGroup* control_group(QDialog& dialog, const QString& caption, int firstControl, const QStringList& texts,
                            ControlRadio checked, QVBoxLayout* into) {
    // The enumerator's value becomes a digit character, so value 1 gives '1'. Radio ids and
    // enumerator values must stay in step, because values() casts checkedId() straight back to
    // ControlRadio.
    const char selected = static_cast<char>('0' + static_cast<int>(checked));
    return add_radio_box(into, caption, numbered_radios(firstControl, texts), selected, &dialog);
}

// Shows a value without letting the user change it: the combo is disabled and values() does not
// read it, so device and package return to the session as they came in.
QComboBox* fixed_combo(QDialog& dialog, int id, const QStringList& items, const QString& current) {
    auto* combo = new QComboBox(&dialog);
    combo->setObjectName(control_name(id));
    combo->addItems(items);
    // A combo that is not editable can only select an item it has, so a value outside the list is
    // appended first. The package combo starts with no items and gets its single entry this way.
    if (combo->findText(current) < 0) combo->addItem(current);
    combo->setCurrentText(current);
    combo->setEnabled(false);
    return combo;
}

}  // namespace

// --- JEDEC Options ----------------------------------------------------------------------------

CJedecOptionsDialog::CJedecOptionsDialog(JedecOptionsSession& session, const JedecOptionsValues& initial,
                                         QWidget* parent)
    : QDialog(parent), session_(session), initial_(std::make_unique<JedecOptionsValues>(initial)) {
    setWindowTitle(latin1_text(kJedecOptionsCaption));
    auto* equations = new QVBoxLayout;
    equations->addWidget(new QLabel(tr("Equation options..."), this));
    clocked_ = new QCheckBox(tr("Clocked?"), this);
    clocked_->setObjectName(control_name(1039));
    clocked_->setChecked(initial.clocked);
    equations->addWidget(clocked_);
    reset_ = control_group(*this, tr("Asynchronous Reset (AR)"), 1033, {"AR active high", "AR active low", "No AR "},
                           initial.reset, equations);
    preset_ = control_group(*this, tr("Synchronous Preset (SP)"), 1040, {"SP active high", "SP active low", "No SP "},
                            initial.preset, equations);

    auto* pal = new QVBoxLayout;
    pal->addWidget(new QLabel(tr("PAL Options..."), this));
    pal->addWidget(new QLabel(tr("Choose a PAL:"), this));
    QStringList devices;
    for (std::string_view item : kDeviceComboItems) devices << latin1_text(item);
    pal->addWidget(fixed_combo(*this, 1037, devices, QString::fromStdString(initial.device)));
    pal->addWidget(new QLabel(tr("Choose a package type:"), this));
    pal->addWidget(fixed_combo(*this, 1038, {}, QString::fromStdString(initial.package)));
    // The JEDEC text's form: the PAL map, or the GAL22V10 map that GAL programmer software takes.
    pal->addWidget(new QLabel(tr("JEDEC file for:"), this));
    jedecDevice_ = new QComboBox(this);
    jedecDevice_->setObjectName(QStringLiteral("jedecDevice"));
    jedecDevice_->addItem(tr("PAL22V10"), static_cast<int>(JedecDevice::Pal22V10));
    jedecDevice_->addItem(tr("GAL22V10"), static_cast<int>(JedecDevice::Gal22V10));
    // The entry is found by its stored enum value, not by position, so reordering the items
    // changes neither this selection nor what values() reads back.
    jedecDevice_->setCurrentIndex(jedecDevice_->findData(static_cast<int>(initial.jedec_device)));
    pal->addWidget(jedecDevice_);
    pal->addStretch();

    auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
    // Buttons with ActionRole emit neither accepted nor rejected, so Auto and Manual close nothing
    // by themselves; press() decides that. Cancel goes straight to reject() without asking the
    // session.
    auto* autoButton = buttons->addButton(tr("Auto"), QDialogButtonBox::ActionRole);
    autoButton->setObjectName(control_name(1043));
    autoButton->setDefault(true);
    auto* manualButton = buttons->addButton(tr("Manual"), QDialogButtonBox::ActionRole);
    manualButton->setObjectName(control_name(1044));
    auto* cancelButton = buttons->addButton(QDialogButtonBox::Cancel);
    cancelButton->setObjectName(control_name(2));
    connect(autoButton, &QPushButton::clicked, this, [this] { press(OptionsButton::Auto); });
    connect(manualButton, &QPushButton::clicked, this, [this] { press(OptionsButton::Manual); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(equations);
    layout->addLayout(pal);
    layout->addWidget(buttons);
}

// Defined here because the header only forward-declares JedecOptionsValues, and unique_ptr needs
// the complete type to delete it.
CJedecOptionsDialog::~CJedecOptionsDialog() = default;

// Starts from a copy of the initial values, so fields without an editable widget keep what the
// caller passed in.
JedecOptionsValues CJedecOptionsDialog::values() const {
    JedecOptionsValues values = *initial_;
    values.clocked = clocked_->isChecked();
    values.reset = static_cast<ControlRadio>(reset_->checkedId());
    values.preset = static_cast<ControlRadio>(preset_->checkedId());
    values.jedec_device = static_cast<JedecDevice>(jedecDevice_->currentData().toInt());
    return values;
}

// The widgets are read afresh at each press. With StayOpen they keep their state, so the user can
// adjust the choices and press again.
void CJedecOptionsDialog::press(OptionsButton button) {
    switch (session_.press(button, values())) {
    case OptionsOutcome::StayOpen: break;
    case OptionsOutcome::Cancelled: reject(); break;
    case OptionsOutcome::Done: QDialog::accept(); break;
    }
}

// --- Pins -------------------------------------------------------------------------------------

CPinDialog::CPinDialog(PinDialog& pins, Prompter& prompter, QWidget* parent)
    : QDialog(parent), pins_(pins), prompter_(prompter), boxes_(kPinCount), regs_(kOlmcCount) {
    setWindowTitle(latin1_text(kPinDialogCaption));
    auto* grid = new QGridLayout;
    for (int pin = 1; pin <= kPinCount; ++pin) {
        auto* box = new QLineEdit(this);
        box->setObjectName(control_name(kPinBoxFirstId + pin - 1));
        box->setMaxLength(kPinTextLimit);
        box->installEventFilter(this);
        boxes_[static_cast<std::size_t>(pin - 1)] = box;
        // Pins 1..12 down the left side, 24..13 down the right, as on the package.
        const bool left = pin <= 12;
        // Pin 1 gets row 0 and pin 12 row 11; on the right, pin 24 gets row 0 (24 - 24) and pin 13
        // row 11 (24 - 13), so pins facing each other share a row.
        const int row = left ? pin - 1 : kPinCount - pin;
        auto* label = new QLabel(QStringLiteral("Pin%1").arg(pin), this);
        label->setBuddy(box);
        if (left) {
            grid->addWidget(label, row, 0);
            grid->addWidget(box, row, 1);
        } else {
            grid->addWidget(box, row, 3);
            grid->addWidget(label, row, 4);
        }
        if (is_io_pin(pin)) {
            auto* reg = new QCheckBox(QString::fromStdString(reg_box_label(pin)), this);
            reg->setObjectName(control_name(kRegBoxFirstId + olmc_of_pin(pin)));
            reg->setEnabled(false);  // follows the names typed
            regs_[static_cast<std::size_t>(olmc_of_pin(pin))] = reg;
            grid->addWidget(reg, row, 5);
        }
    }
    grid->setColumnMinimumWidth(2, 40);
    QDialogButtonBox* buttons = ok_cancel_buttons(this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    // Must follow the loop, since it touches the box of every pin and the Reg box of every I/O
    // pin.
    refresh();
    // Pins count from 1, so a result of 0 means that no box is to get the focus.
    if (const int first = pins_.first_focus()) boxes_[static_cast<std::size_t>(first - 1)]->setFocus();
}

// Overwrites what the widgets show with the model's state. This puts the stored text back after a
// refused entry and also picks up any effect an accepted entry had on other pins.
void CPinDialog::refresh() {
    for (int pin = 1; pin <= kPinCount; ++pin) {
        QLineEdit* box = boxes_[static_cast<std::size_t>(pin - 1)];
        box->setText(QString::fromStdString(pins_.text(pin)));
        box->setEnabled(pins_.enabled(pin));
        if (is_io_pin(pin)) regs_[static_cast<std::size_t>(olmc_of_pin(pin))]->setChecked(pins_.registered(pin));
    }
}

bool CPinDialog::leave(int pin) {
    QLineEdit* box = boxes_[static_cast<std::size_t>(pin - 1)];
    const std::string typed = box->text().toStdString();
    // Counts as accepted without asking the model when a hand-over is already running, the box is
    // disabled or the text is unchanged. The first case matters when a message box takes the
    // focus: the refused text is still in the box then and would otherwise be submitted a second
    // time.
    if (leaving_ || !pins_.enabled(pin) || typed == pins_.text(pin)) return true;
    leaving_ = true;
    const bool taken = pins_.leave(pin, typed, prompter_);
    leaving_ = false;
    refresh();
    // Deferred to the event loop because this usually runs inside the focus change itself, which
    // would still move the focus away afterwards. Passing the box as context drops the call if the
    // box is destroyed first.
    if (!taken) QTimer::singleShot(0, box, [box] { box->setFocus(); });
    return taken;
}

bool CPinDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        for (int pin = 1; pin <= kPinCount; ++pin)
            if (watched == boxes_[static_cast<std::size_t>(pin - 1)]) leave(pin);
    }
    // The FocusOut is only observed; passing it on lets the line edit do its own handling of the
    // event.
    return QDialog::eventFilter(watched, event);
}

void CPinDialog::accept() {
    // The box being typed in is left first, as clicking OK would leave it.
    for (int pin = 1; pin <= kPinCount; ++pin)
        if (boxes_[static_cast<std::size_t>(pin - 1)]->hasFocus() && !leave(pin)) return;
    // The model has the last word on the whole set of pins; if it declines, the dialog stays open
    // with the entries kept.
    if (pins_.accept(prompter_)) QDialog::accept();
}

}  // namespace vrx
