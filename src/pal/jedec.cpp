#include "pal/jedec.h"

#include <algorithm>

#include "base/prompter.h"
#include "pal/pal_messages.h"

namespace vrx {

namespace {

// Dedicated input pins in the order inputs take them.
constexpr std::array<int, 12> kInputPins{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13};

// The two I/O pins of each OLMC size, lower pin first.
std::optional<std::pair<int, int>> pins_of_size(int size) {
    switch (size) {
        case 8: return std::pair{14, 23};
        case 10: return std::pair{15, 22};
        case 12: return std::pair{16, 21};
        case 14: return std::pair{17, 20};
        case 16: return std::pair{18, 19};
        default: return std::nullopt;
    }
}

// A name that two pins would share: an input's and an output's (a function or a state
// variable), or a function's and a state variable's. A registered function named like one of
// its inputs shares nothing: that input is read from its register.
std::optional<std::string> shared_name(const RecordedEquations& equations) {
    auto in = [](const NameList& list, const std::string& name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    for (int i = 0; i < static_cast<int>(equations.inputNames.size()); ++i) {
        const std::string& name = equations.inputNames[static_cast<std::size_t>(i)];
        if (!feedback_slot(equations, i) && (in(equations.functionNames, name) || in(equations.stateNames, name)))
            return name;
    }
    for (const std::string& name : equations.stateNames)
        if (in(equations.functionNames, name)) return name;
    return std::nullopt;
}

}  // namespace

CJedec::CJedec(RecordedEquations equations) : equations_(std::move(equations)) {
    options_.clocked = equations_.stateVariables > 0;
    pins_.fill("NC");
    ClearNodes();
}

int CJedec::term_count(int equation) const {
    if (equation < 0 || equation >= kEquationSlots) return 0;
    const auto& slot = equations_.equations[static_cast<std::size_t>(equation)];
    return slot ? static_cast<int>(slot->terms.size()) : 0;
}

bool CJedec::CheckEquationCounts(int inputs, int outputs, Prompter& prompter) {
    if (outputs > kEquationSlots) {
        prompter.show(std::string(pal_msg::TooManyOutputs));
        return false;
    }
    if (outputs + inputs >= 23) {
        prompter.show(std::string(pal_msg::TooManyInputs));
        return false;
    }
    return true;
}

bool CJedec::CheckEquations(Prompter& prompter) const {
    const int outputs = equations_.outputs();
    if (!CheckEquationCounts(equations_.inputs - feedback_count(equations_), outputs, prompter)) return false;
    if (std::optional<std::string> name = shared_name(equations_)) {
        std::string text(pal_msg::NameClash);
        text.replace(text.find("%s"), 2, *name);
        prompter.show(text);
        return false;
    }
    for (int i = 0; i < outputs; ++i) {
        const auto& slot = equations_.equations[static_cast<std::size_t>(i)];
        if (!slot) {
            prompter.show(std::string(pal_msg::TooFewEquations));
            return false;
        }
        if (slot->terms.empty()) {
            prompter.show(std::string(pal_msg::NullRow));
            return false;
        }
        if (slot->terms.size() > 16) {
            prompter.show(std::string(pal_msg::TooManyTerms));
            return false;
        }
    }
    return true;
}

bool CJedec::FindPackage(std::string_view device, std::string_view package, Prompter& prompter) {
    const auto& table = device_table();
    auto entry = std::find_if(table.begin(), table.end(), [&](const DeviceEntry& e) { return e.name == device; });
    if (entry == table.end()) {
        prompter.show(std::string(pal_msg::PalNotSupported));
        return false;
    }
    if (entry->packages.empty()) {
        prompter.show(std::string(pal_msg::NoPackages));
        return false;
    }
    auto found = std::find_if(entry->packages.begin(), entry->packages.end(),
                              [&](const PackageEntry& p) { return p.name == package && p.pins; });
    if (found == entry->packages.end()) {
        prompter.show(std::string(pal_msg::PackageNotSupported));
        return false;
    }
    package_ = &*found;
    return true;
}

void CJedec::ClearNodes() {
    olmcs_ = {};
    inputs_.assign(static_cast<std::size_t>(std::max(equations_.inputs, 0)), std::nullopt);
    rows_ = {};
}

bool CJedec::is_control_pin(int pin) const {
    return (pin == kClockPin && options_.clocked) || (pin == kResetPin && options_.reset != ControlMode::None) ||
           (pin == kPresetPin && options_.preset != ControlMode::None);
}

void CJedec::name_control_pins() {
    if (package_ && package_->pins) pins_ = *package_->pins;
    auto name = [this](int pin) -> std::string& { return pins_[static_cast<std::size_t>(pin - 1)]; };
    if (options_.clocked) name(kClockPin) = "CLK";
    if (options_.reset != ControlMode::None)
        name(kResetPin) = options_.reset == ControlMode::ActiveLow ? "ARLow" : "ARHigh";
    if (options_.preset != ControlMode::None)
        name(kPresetPin) = options_.preset == ControlMode::ActiveLow ? "SPLow" : "SPHigh";
}

bool CJedec::FitAuto(Prompter& prompter) {
    return PlaceOutputs(prompter) && PlaceInputs(prompter) && BuildTermRows(prompter);
}

bool CJedec::PlaceOutputs(Prompter& prompter) {
    for (int equation = 0; equation < equations_.outputs(); ++equation) {
        const int terms = term_count(equation);
        bool placed = false;
        for (int size = 8; size <= 16 && !placed; size += 2)
            placed = terms <= size && PlaceOutput(equation, size);
        if (!placed) {
            prompter.beep();
            prompter.show(std::string(pal_msg::OutputsDoNotFit));
            return false;
        }
    }
    return true;
}

bool CJedec::PlaceOutput(int equation, int size) {
    const auto pins = pins_of_size(size);
    if (!pins) return false;
    const auto& slot = equations_.equations[static_cast<std::size_t>(equation)];
    const OlmcType type = slot && slot->registered ? OlmcType::Registered : OlmcType::Combinatorial;
    for (int pin : {pins->first, pins->second}) {
        if (olmcs_[static_cast<std::size_t>(olmc_of_pin(pin))].type != OlmcType::Unused) continue;
        SetupOutput(type, equation, olmc_of_pin(pin), pin);
        return true;
    }
    return false;
}

void CJedec::SetupOutput(OlmcType type, int equation, int slot, int pin) {
    Olmc& olmc = olmcs_[static_cast<std::size_t>(slot)];
    olmc.type = type;
    olmc.firstRow = kOlmcFirstRow[static_cast<std::size_t>(slot)];
    olmc.column = pin_column(pin);
    olmc.equation = equation;
    const auto& recorded = equations_.equations[static_cast<std::size_t>(equation)];
    olmc.terms = recorded ? recorded->terms : std::vector<ChartTerm>{};
    const int k = equations_.stateVariables;
    std::string& name = pins_[static_cast<std::size_t>(pin - 1)];
    if (equation < k)
        name = equations_.stateNames[static_cast<std::size_t>(equation)];
    else if (equation - k < static_cast<int>(equations_.functionNames.size()))
        name = equations_.functionNames[static_cast<std::size_t>(equation - k)];
}

void CJedec::place_input(int variable, int pin) {
    inputs_[static_cast<std::size_t>(variable)] = InputPlacement{pin, pin_column(pin)};
    if (is_io_pin(pin)) {
        Olmc& olmc = olmcs_[static_cast<std::size_t>(olmc_of_pin(pin))];
        olmc = Olmc{};
        olmc.type = OlmcType::Input;
        olmc.firstRow = kOlmcFirstRow[static_cast<std::size_t>(olmc_of_pin(pin))];
        olmc.column = pin_column(pin);
    }
}

std::optional<int> CJedec::TakeFreeOlmc() {
    for (int slot = 0; slot < kOlmcCount; ++slot) {
        Olmc& olmc = olmcs_[static_cast<std::size_t>(slot)];
        if (olmc.type != OlmcType::Unused) continue;
        olmc = Olmc{};
        olmc.type = OlmcType::Input;
        olmc.firstRow = kOlmcFirstRow[static_cast<std::size_t>(slot)];
        olmc.column = pin_column(pin_of_olmc(slot));
        return pin_of_olmc(slot);
    }
    return std::nullopt;
}

bool CJedec::PlaceInputs(Prompter& prompter) {
    std::size_t next = 0;
    for (int variable = 0; variable < equations_.inputs; ++variable) {
        if (feedback_slot(equations_, variable)) continue;  // read from its register
        while (next < kInputPins.size() && is_control_pin(kInputPins[next])) ++next;
        std::optional<int> pin;
        if (next < kInputPins.size()) pin = kInputPins[next++];
        else pin = TakeFreeOlmc();
        if (!pin) {
            prompter.show(std::string(pal_msg::TooManyInputs));
            return false;
        }
        place_input(variable, *pin);
        pins_[static_cast<std::size_t>(*pin - 1)] = equations_.inputNames[static_cast<std::size_t>(variable)];
    }
    return true;
}

void CJedec::FreeNodes() { ClearNodes(); }

std::string jedec_results_title(std::string_view inputTitle) {
    return std::string(inputTitle.substr(0, inputTitle.find('.'))) + "_J";
}

}  // namespace vrx
