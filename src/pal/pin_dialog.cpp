#include "pal/pin_dialog.h"

#include "base/prompter.h"
#include "pal/jedec.h"
#include "pal/pal_messages.h"

namespace vrx {

namespace {

constexpr std::string_view kNc = "NC";

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string pin_changed_text(int pin, const std::string& name) {
    std::string text(pal_msg::PinChangedToNc);
    text.replace(text.find("%d"), 2, std::to_string(pin));
    text.replace(text.find("%s"), 2, name);
    return text;
}

// A state variable, or a function registered because it is named like one of its inputs.
bool registered_name(const RecordedEquations& equations, const std::string& name) {
    const NameRef found = find_equation_name(equations, name);
    if (found.role == NameRole::State) return true;
    if (found.role != NameRole::Output) return false;
    const auto& slot = equations.equations[static_cast<std::size_t>(equations.stateVariables + found.index)];
    return slot && slot->registered;
}

}  // namespace

std::string reg_box_label(int pin) {
    if (!is_io_pin(pin)) return {};
    return "Reg (" + std::to_string(kOlmcTerms[static_cast<std::size_t>(olmc_of_pin(pin))]) + ")";
}

PinDialog::PinDialog(CJedec& jedec)
    : jedec_(jedec), automatic_(jedec.options().automatic), names_(jedec.pin_names()) {
    for (int pin = kFirstIoPin; pin <= kLastIoPin; ++pin) {
        const Olmc& olmc = jedec.olmc(olmc_of_pin(pin));
        const bool state = registered_name(jedec.equations(), text(pin));
        set_registered(pin, olmc.type == OlmcType::Registered || (olmc.type == OlmcType::Unused && state));
    }
}

bool PinDialog::registered(int pin) const {
    return is_io_pin(pin) && registered_[static_cast<std::size_t>(olmc_of_pin(pin))];
}

void PinDialog::set_registered(int pin, bool value) {
    if (is_io_pin(pin)) registered_[static_cast<std::size_t>(olmc_of_pin(pin))] = value;
}

bool PinDialog::enabled(int pin) const {
    if (automatic_ || pin < 1 || pin > kPinCount) return false;
    return pin != kGroundPin && pin != kSupplyPin && !jedec_.is_control_pin(pin);
}

int PinDialog::first_focus() const {
    for (int pin = 1; pin <= kPinCount; ++pin)
        if (enabled(pin)) return pin;
    return 0;
}

bool PinDialog::leave(int pin, const std::string& typed, Prompter& prompter) {
    if (!enabled(pin)) return false;
    const std::string entry = trimmed(typed);
    if (entry.empty()) {
        prompter.show(std::string(pal_msg::NullPinName));
        return false;
    }
    if (entry == kNc) {
        name(pin) = kNc;
        set_registered(pin, false);
        return true;
    }
    const NameRef found = find_equation_name(jedec_.equations(), entry);
    if (found.role == NameRole::None) {
        prompter.show(std::string(pal_msg::UndefinedName));
        return false;
    }
    // A dedicated input pin has no output logic: an output placed there would never be made.
    if (!is_io_pin(pin) && found.role == NameRole::State) {
        prompter.show(std::string(pal_msg::StatesOnIoPins));
        return false;
    }
    if (!is_io_pin(pin) && found.role == NameRole::Output) {
        prompter.show(std::string(pal_msg::OutputsOnIoPins));
        return false;
    }
    name(pin) = entry;
    set_registered(pin, registered_name(jedec_.equations(), entry));
    for (int other = 1; other <= kPinCount; ++other) {
        if (other == pin || text(other) != entry) continue;
        name(other) = kNc;
        set_registered(other, false);
        prompter.show(pin_changed_text(other, entry));
    }
    return true;
}

bool PinDialog::accept(Prompter& prompter) {
    if (automatic_) return true;
    const JedecOptions& options = jedec_.options();
    for (int pin = 1; pin <= kPinCount; ++pin) {
        if (text(pin) == kNc || find_equation_name(jedec_.equations(), text(pin)).role != NameRole::None) continue;
        const bool allowed = (pin == kClockPin && options.clocked && text(pin) == "CLK") ||
                             pin == kGroundPin || pin == kSupplyPin ||
                             (pin != kClockPin && jedec_.is_control_pin(pin));
        if (!allowed) {
            prompter.show(std::string(pal_msg::PinInconsistency));
            return false;
        }
    }
    const RecordedEquations& equations = jedec_.equations();
    if (!place_names(prompter) ||
        named_signal_count() !=
            equations.functions + equations.inputs - feedback_count(equations) + equations.stateVariables) {
        prompter.show(std::string(pal_msg::ManualPinError));
        return false;
    }
    return true;
}

bool PinDialog::place_names(Prompter& prompter) {
    // Each OK places the names shown from scratch, so nothing of an earlier attempt remains.
    jedec_.ClearNodes();
    const RecordedEquations& equations = jedec_.equations();
    for (int pin = 1; pin <= kPinCount; ++pin) {
        if (text(pin) == kNc || pin == kGroundPin || pin == kSupplyPin || jedec_.is_control_pin(pin)) continue;
        const NameRef found = find_equation_name(equations, text(pin));
        if (found.role == NameRole::Input) {
            jedec_.place_input(found.index, pin);
            continue;
        }
        if ((found.role == NameRole::Output || found.role == NameRole::State) && is_io_pin(pin)) {
            const int equation = found.role == NameRole::State ? found.index : equations.stateVariables + found.index;
            if (jedec_.term_count(equation) > kOlmcTerms[static_cast<std::size_t>(olmc_of_pin(pin))]) {
                prompter.show(std::string(pal_msg::TooManyTermsForPin));
                return false;
            }
            const OlmcType type = registered_name(equations, text(pin)) ? OlmcType::Registered : OlmcType::Combinatorial;
            jedec_.SetupOutput(type, equation, olmc_of_pin(pin), pin);
            continue;
        }
        if (found.role == NameRole::State || found.role == NameRole::Output) {
            prompter.show(std::string(found.role == NameRole::State ? pal_msg::StatesOnIoPins : pal_msg::OutputsOnIoPins));
            return false;
        }
        prompter.show(std::string(pal_msg::PinCannotChange));
        return false;
    }
    return true;
}

int PinDialog::named_signal_count() const {
    int count = 0;
    for (int pin = 1; pin <= kPinCount; ++pin)
        if (text(pin) != kNc && pin != kGroundPin && pin != kSupplyPin && !jedec_.is_control_pin(pin)) ++count;
    return count;
}

}  // namespace vrx
