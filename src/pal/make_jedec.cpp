#include "pal/make_jedec.h"

#include "base/prompter.h"
#include "pal/pal_messages.h"

namespace vrx {

namespace {

ControlMode mode_of(ControlRadio radio) { return static_cast<ControlMode>(2 - static_cast<int>(radio)); }

}  // namespace

JedecOptionsValues initial_jedec_options(const RecordedEquations& equations) {
    JedecOptionsValues values;
    // A registered function (named like one of its inputs) needs the clock as state variables do.
    values.clocked = equations.stateVariables > 0 || feedback_count(equations) > 0;
    return values;
}

JedecOptions options_from_values(const JedecOptionsValues& values, bool automatic) {
    return JedecOptions{automatic, values.clocked, mode_of(values.reset), mode_of(values.preset), values.jedec_device};
}

OptionsOutcome JedecOptionsSession::press(OptionsButton button, const JedecOptionsValues& values) {
    const bool automatic = button == OptionsButton::Auto;
    jedec_.set_options(options_from_values(values, automatic));
    if (first_ && !jedec_.FindPackage(values.device, values.package, prompter_)) return OptionsOutcome::StayOpen;
    if (automatic || first_) {
        jedec_.ClearNodes();
        jedec_.name_control_pins();
    }
    first_ = false;
    if (automatic && !jedec_.FitAuto(prompter_)) return OptionsOutcome::Cancelled;

    PinDialog pins(jedec_);
    if (!dialogs_.run_pins(pins)) return OptionsOutcome::StayOpen;

    jedec_.BuildConfigRow();
    if (!automatic) {
        if (!jedec_.BuildTermRows(prompter_)) return OptionsOutcome::Cancelled;
        jedec_.set_pin_names(pins.names());
    }
    jedec_.FillUnusedRows();
    jedec_.ComputeChecksum();
    return OptionsOutcome::Done;
}

bool MakeJedec(CJedec& jedec, JedecDialogs& dialogs, Prompter& prompter, std::string_view resultsTitle,
               std::string& results) {
    if (!jedec.CheckEquations(prompter)) {
        prompter.show(std::string(pal_msg::CheckPalFailed));
        return false;
    }
    JedecOptionsSession session(jedec, dialogs, prompter);
    if (!dialogs.run_options(session, initial_jedec_options(jedec.equations()))) return false;
    jedec.WriteJedec(results, resultsTitle);
    jedec.WritePinList(results);
    jedec.FreeNodes();
    jedec.set_has_results(true);
    return true;
}

std::unique_ptr<CJedec> make_jedec_file(RecordedEquations equations, JedecDialogs& dialogs, Prompter& prompter,
                                        std::string_view inputTitle, std::string& results) {
    if (!equations.piChart) prompter.show(std::string(pal_msg::NotPiChart), Icon::Warning);
    auto jedec = std::make_unique<CJedec>(std::move(equations));
    if (!MakeJedec(*jedec, dialogs, prompter, jedec_results_title(inputTitle), results)) return nullptr;
    return jedec;
}

}  // namespace vrx
