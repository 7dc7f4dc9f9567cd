#pragma once
// The windows of Make Jedec File: the JEDEC Options dialog (211) and the pin dialog (212).

#include <QDialog>

#include <memory>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;

namespace vrx {

class JedecOptionsSession;
class PinDialog;
class Prompter;
struct JedecOptionsValues;
enum class OptionsButton;

// Dialog 211: each Auto or Manual press goes to the session; the dialog closes when the
// session says so (accepted when the fuse map is made).
class CJedecOptionsDialog final : public QDialog {
    Q_OBJECT
public:
    CJedecOptionsDialog(JedecOptionsSession& session, const JedecOptionsValues& initial, QWidget* parent = nullptr);
    ~CJedecOptionsDialog() override;
    JedecOptionsValues values() const;

private:
    void press(OptionsButton button);

    JedecOptionsSession& session_;
    std::unique_ptr<JedecOptionsValues> initial_;
    QCheckBox* clocked_;
    QButtonGroup* reset_;
    QButtonGroup* preset_;
    QComboBox* jedecDevice_;
};

// Dialog 212: the 24 pin boxes and the Reg boxes of pins 14..23 over a PinDialog. Leaving a
// box hands its text to the PinDialog; a refused entry goes back to the previous text and the
// focus returns to the box.
class CPinDialog final : public QDialog {
    Q_OBJECT
public:
    CPinDialog(PinDialog& pins, Prompter& prompter, QWidget* parent = nullptr);
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Hands a box's changed text to the PinDialog; false when it was refused.
    bool leave(int pin);
    void refresh();

    PinDialog& pins_;
    Prompter& prompter_;
    std::vector<QLineEdit*> boxes_;  // pin p at p - 1
    std::vector<QCheckBox*> regs_;   // the Reg boxes of OLMCs 0..9 (pins 14..23)
    bool leaving_ = false;  // a message box of a refused entry takes the focus too
};

}  // namespace vrx
