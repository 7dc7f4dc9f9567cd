#include "ui/shell/dialog_parts.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QFontMetrics>
#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include "input/format_dialogs.h"
#include "ui/shell/text_convert.h"

namespace vrx {

namespace {
// The code a radio stands for travels with the button.
constexpr char kCodeProperty[] = "code";
}  // namespace

QString control_name(int control) { return QStringLiteral("ctl%1").arg(control); }

namespace {

// Widens its dialog, when it is shown, so that the title bar shows the whole title.
class TitleFit final : public QObject {
public:
    explicit TitleFit(QDialog* dialog) : QObject(dialog), dialog_(dialog) { dialog->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == dialog_ && event->type() == QEvent::Show) {
            const int width = title_width(dialog_->windowTitle());
            if (dialog_->minimumWidth() < width) dialog_->setMinimumWidth(width);
            if (dialog_->width() < width) dialog_->resize(width, dialog_->height());
        }
        return false;
    }

    // Title bars draw their text bold and somewhat larger than the dialog's font, between the
    // window icon and the title bar's buttons.
    static int title_width(const QString& title) {
        QFont font = QApplication::font();
        font.setBold(true);
        font.setPointSizeF(font.pointSizeF() * 1.15);
        constexpr int kIconAndButtons = 150;
        return QFontMetrics(font).horizontalAdvance(title) + kIconAndButtons;
    }

private:
    QDialog* dialog_;
};

}  // namespace

int dialog_width_for_title(const QString& title) { return TitleFit::title_width(title); }

QDialogButtonBox* ok_cancel_buttons(QDialog* dialog) {
    new TitleFit(dialog);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

QLineEdit* count_field(QWidget* parent, int control, int value) {
    auto* edit = new QLineEdit(QString::number(value), parent);
    edit->setObjectName(control_name(control));
    edit->setMaxLength(2);
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    return edit;
}

int field_number(const QLineEdit* field, int otherwise) {
    bool ok = false;
    const int value = field->text().trimmed().toInt(&ok);
    return ok ? value : otherwise;
}

void focus_field(QLineEdit* field) {
    field->setFocus();
    field->selectAll();
}

std::vector<RadioItem> numbered_radios(int firstControl, const QStringList& texts) {
    std::vector<RadioItem> items;
    for (int i = 0; i < texts.size(); ++i) items.push_back({firstControl + i, texts[i], static_cast<char>('0' + i)});
    return items;
}

std::vector<RadioItem> radio_items(const RadioGroup& group) {
    std::vector<RadioItem> items;
    for (const RadioChoice& choice : group.choices) items.push_back({choice.id, latin1_text(choice.text), choice.code});
    return items;
}

QButtonGroup* fill_radio_box(QGroupBox* box, const std::vector<RadioItem>& items, char selected) {
    auto* group = new QButtonGroup(box);
    auto* column = new QVBoxLayout(box);
    for (const RadioItem& item : items) {
        auto* radio = new QRadioButton(item.text, box);
        radio->setObjectName(control_name(item.control));
        radio->setChecked(item.code == selected);
        radio->setProperty(kCodeProperty, QChar::fromLatin1(item.code));
        group->addButton(radio, static_cast<int>(group->buttons().size()));
        column->addWidget(radio);
    }
    return group;
}

QButtonGroup* add_radio_box(QBoxLayout* into, const QString& caption, const std::vector<RadioItem>& items,
                            char selected, QWidget* parent) {
    auto* box = new QGroupBox(caption, parent);
    QButtonGroup* group = fill_radio_box(box, items, selected);
    into->addWidget(box);
    return group;
}

char checked_code(const QButtonGroup* group, char fallback) {
    const QAbstractButton* button = group ? group->checkedButton() : nullptr;
    return button ? button->property(kCodeProperty).toChar().toLatin1() : fallback;
}

}  // namespace vrx
