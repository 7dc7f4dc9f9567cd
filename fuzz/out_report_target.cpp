// Any text read as a saved simplification report (.out) gives recorded equations; fitting
// them into the 22V10 gives a JEDEC text or a message, never a crash. The first byte says how
// many input names the report's equations are read with.

#include "counting_prompter.h"
#include "fuzz_targets.h"
#include "pal/equation_reader.h"
#include "pal/make_jedec.h"

namespace vrx::fuzz {

namespace {

// Make Jedec File as an automatic run: Auto in the options dialog, OK in the pin dialog.
class AutomaticDialogs final : public JedecDialogs {
public:
    explicit AutomaticDialogs(Prompter& prompter) : prompter_(prompter) {}
    bool run_options(JedecOptionsSession& session, const JedecOptionsValues& initial) override {
        return session.press(OptionsButton::Auto, initial) == OptionsOutcome::Done;
    }
    bool run_pins(PinDialog& dialog) override { return dialog.accept(prompter_); }

private:
    Prompter& prompter_;
};

}  // namespace

Finding read_report_into_jedec(std::string_view data) {
    if (data.empty()) return std::nullopt;
    const int inputs = static_cast<unsigned char>(data[0]) % 24;
    const std::string_view text = data.substr(1);
    NameList inputNames;
    for (int i = 1; i <= inputs; ++i) inputNames.push_back("X" + std::to_string(i));
    RecordedEquations equations = read_recorded_equations(text, names_from_report(text, inputNames));
    CountingPrompter prompter;
    AutomaticDialogs dialogs(prompter);
    std::string results;
    std::unique_ptr<CJedec> jedec = make_jedec_file(std::move(equations), dialogs, prompter, "fuzz.out", results);
    if (jedec && (results.find('\x02') == std::string::npos || results.find('\x03') == std::string::npos))
        return std::string("a JEDEC text without its STX or ETX");
    return std::nullopt;
}

}  // namespace vrx::fuzz
