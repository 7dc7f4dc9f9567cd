#pragma once
// The pin dialog (212, "PAL22V10(SKINNYDIP/SOIC/FLATPACK)") as values and rules: 24 pin
// boxes and the Reg boxes of pins 14..23. In automatic mode it only shows the placement; in
// manual mode the user types the names and OK places them.

#include <array>
#include <string>

#include "pal/device.h"

namespace vrx {

class CJedec;
class Prompter;

inline constexpr int kPinBoxFirstId = 1039;  // pins 1..24: 1039..1062
inline constexpr int kRegBoxFirstId = 1063;  // pins 14..23: 1063..1072
inline constexpr int kPinTextLimit = 5;      // characters a pin box takes
inline constexpr std::string_view kPinDialogCaption = "PAL22V10(SKINNYDIP/SOIC/FLATPACK)";

// The label of the Reg box of I/O pin p: "Reg (8)" .. "Reg (16)".
std::string reg_box_label(int pin);

class PinDialog {
public:
    // The dialog for the jedec object's current pin names and placement.
    explicit PinDialog(CJedec& jedec);

    bool automatic() const { return automatic_; }
    const std::string& text(int pin) const { return names_[static_cast<std::size_t>(pin - 1)]; }
    const PinNames& names() const { return names_; }
    // The Reg box of I/O pin p (false for other pins).
    bool registered(int pin) const;
    bool enabled(int pin) const;
    // The first enabled pin, 0 when none (automatic mode).
    int first_focus() const;

    // The user leaves box `pin` having typed `text`. A refused entry shows its message,
    // leaves the previous text in place and answers false (the focus goes back to the box).
    bool leave(int pin, const std::string& text, Prompter& prompter);

    // OK: in manual mode checks the names and places them in the jedec object; a failure
    // shows its messages and answers false (the dialog stays open). Automatic mode accepts.
    bool accept(Prompter& prompter);

private:
    std::string& name(int pin) { return names_[static_cast<std::size_t>(pin - 1)]; }
    void set_registered(int pin, bool value);
    bool place_names(Prompter& prompter);
    int named_signal_count() const;

    CJedec& jedec_;
    bool automatic_;
    PinNames names_;
    std::array<bool, kOlmcCount> registered_{};
};

}  // namespace vrx
