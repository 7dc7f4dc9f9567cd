// Option values as the command line and the dialogs pass them to the core: pin names typed
// into the pin dialog (--pins), state codes (--codes), column headings (--headings) and the
// names of variables and functions (--names, --fnames). The first byte picks the parser and
// its parameters; a value accepted must be one the routines can use.

#include <sstream>

#include "counting_prompter.h"
#include "fuzz_targets.h"
#include "input/names.h"
#include "pal/equation_reader.h"
#include "pal/make_jedec.h"
#include "sequential/format_dialog.h"
#include "sequential/state_assignment.h"
#include "terms/bits.h"

namespace vrx::fuzz {

namespace {

std::vector<std::string> parts(std::string_view text, char separator) {
    std::vector<std::string> out;
    std::istringstream in{std::string(text)};
    for (std::string part; std::getline(in, part, separator);) out.push_back(part);
    return out;
}

std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> out;
    std::istringstream in{std::string(text)};
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

// A registered design of two inputs and two state variables, as a saved report holds it.
constexpr std::string_view kReport =
    "D(Q1) = X1 Q2' \r\n\r\nD(Q2) = X1'Q1 + X2 Q2 + X1 X2'Q1'Q2 \r\n\r\nZ1  = X1 Q1 + X2'Q2 \r\n";

// Each line: a byte naming the pin (its value modulo 24, plus 1), then the text typed.
Finding type_pins(std::string_view entries, bool clocked) {
    CJedec jedec(read_recorded_equations(kReport, names_from_report(kReport, {"X1", "X2"})));
    jedec.set_options({false, clocked, ControlMode::ActiveLow, ControlMode::None});
    CountingPrompter prompter;
    if (!jedec.FindPackage(kDefaultDevice, kDefaultPackage, prompter)) return std::string("the default package is missing");
    jedec.name_control_pins();
    PinDialog dialog(jedec);
    for (const std::string& entry : parts(entries, '\n')) {
        if (entry.empty()) continue;
        const int pin = 1 + static_cast<unsigned char>(entry[0]) % kPinCount;
        if (!dialog.enabled(pin)) continue;
        const std::string before = dialog.text(pin);
        if (!dialog.leave(pin, entry.substr(1), prompter) && dialog.text(pin) != before)
            return std::string("a refused pin name replaced the one before");
    }
    dialog.accept(prompter);
    return std::nullopt;
}

Finding read_codes(std::string_view text, unsigned char parameters) {
    const int states = 1 + parameters % 8;
    const char format = static_cast<char>('0' + parameters / 8 % 4);
    const int nbits = 1 + parameters / 32 % 8;
    CountingPrompter prompter;
    std::optional<std::vector<std::uint16_t>> codes = ReadCodeEditor(text, states, format, nbits, prompter);
    if (!codes) return std::nullopt;
    if (codes->size() != static_cast<std::size_t>(states)) return std::string("a code editor read the wrong number of codes");
    for (std::uint16_t code : *codes)
        if (code > full_mask(nbits)) return "the code " + std::to_string(code) + " does not fit " + std::to_string(nbits) + " bits";
    is_valid_assignment(*codes, nbits, prompter);
    return std::nullopt;
}

Finding read_headings(std::string_view text, unsigned char parameters) {
    const int inputs = parameters % 33;
    const std::vector<std::string> texts = parts(text, ',');
    HeadingsReading read = ReadHeadings(texts, inputs);
    if (!read.error.empty()) return std::nullopt;
    if (read.values.size() != texts.size() || read.masks.size() != texts.size())
        return std::string("headings read for the wrong number of columns");
    for (std::uint32_t mask : read.masks)
        if ((mask & ~full_mask(inputs)) != 0) return std::string("a heading cares about a variable that is not there");
    return std::nullopt;
}

Finding check_names(std::string_view text) {
    const std::size_t newline = text.find('\n');
    const NameList variables = words(text.substr(0, newline));
    const NameList functions = newline == std::string_view::npos ? NameList{} : words(text.substr(newline + 1));
    if (names_dialog_error(variables, functions)) return std::nullopt;
    if (!CNames::all_distinct(variables) || !CNames::all_distinct(functions))
        return std::string("names accepted twice in one list");
    return std::nullopt;
}

}  // namespace

Finding parse_option_values(std::string_view data) {
    if (data.size() < 2) return std::nullopt;
    const auto parameters = static_cast<unsigned char>(data[1]);
    const std::string_view text = data.substr(2);
    switch (static_cast<unsigned char>(data[0]) % 4) {
        case 0: return type_pins(text, (parameters & 1) != 0);
        case 1: return read_codes(text, parameters);
        case 2: return read_headings(text, parameters);
        default: return check_names(text);
    }
}

}  // namespace vrx::fuzz
