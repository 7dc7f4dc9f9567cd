#pragma once
// Make Jedec File: the JEDEC Options dialog (211) as values and the logic of its buttons, and
// MakeJedec, which checks the equations, runs the dialogs and writes the results text.

#include <memory>
#include <string>
#include <string_view>

#include "pal/jedec.h"
#include "pal/pin_dialog.h"

namespace vrx {

class Prompter;

inline constexpr std::string_view kJedecOptionsCaption = "JEDEC Options";

// Radio positions of the two groups, as the dialog orders them.
enum class ControlRadio { ActiveHigh = 0, ActiveLow = 1, None = 2 };

// The controls of dialog 211.
struct JedecOptionsValues {
    bool clocked = false;                           // 1039 "Clocked?"
    ControlRadio reset = ControlRadio::ActiveLow;   // 1033 "AR active high", 1034 "AR active low", 1035 "No AR "
    ControlRadio preset = ControlRadio::None;       // 1040 "SP active high", 1041 "SP active low", 1042 "No SP "
    std::string device{kDefaultDevice};             // combo box 1037, disabled
    std::string package{kDefaultPackage};           // combo box 1038, disabled
    JedecDevice jedec_device = JedecDevice::Pal22V10;  // the form of the JEDEC text

    friend bool operator==(const JedecOptionsValues&, const JedecOptionsValues&) = default;
};

// The items of the device combo box.
inline constexpr std::array<std::string_view, 4> kDeviceComboItems{"PAL 1", "PAL 2", "PAL 3", "ABCDEFG"};

// The dialog as it opens: clocked when the equations have state variables or a registered function.
JedecOptionsValues initial_jedec_options(const RecordedEquations& equations);

// The options the controls stand for (mode codes = 2 - radio position).
JedecOptions options_from_values(const JedecOptionsValues& values, bool automatic);

enum class OptionsButton { Auto, Manual };
enum class OptionsOutcome { StayOpen, Cancelled, Done };

class JedecDialogs;

// The logic behind the Auto and Manual buttons of one run of dialog 211.
class JedecOptionsSession {
public:
    JedecOptionsSession(CJedec& jedec, JedecDialogs& dialogs, Prompter& prompter)
        : jedec_(jedec), dialogs_(dialogs), prompter_(prompter) {}

    // StayOpen: the dialog stays open (a message was shown, or the pin dialog was cancelled);
    // Cancelled: the dialog closes as cancelled (a failed fit); Done: the fuse map is made.
    OptionsOutcome press(OptionsButton button, const JedecOptionsValues& values);

private:
    CJedec& jedec_;
    JedecDialogs& dialogs_;
    Prompter& prompter_;
    bool first_ = true;
};

// The windows of Make Jedec File: the desktop shows modal dialogs, vrx-cli follows its
// options, tests follow a script.
class JedecDialogs {
public:
    virtual ~JedecDialogs() = default;
    // Shows dialog 211 with `initial`; each Auto or Manual press goes to session.press() and
    // the dialog closes when that answers other than StayOpen. True when it closed with Done.
    virtual bool run_options(JedecOptionsSession& session, const JedecOptionsValues& initial) = 0;
    // Shows dialog 212; OK closes it only when dialog.accept() answers true. True for OK.
    virtual bool run_pins(PinDialog& dialog) = 0;
};

// MakeJedec: CheckEquations, the dialogs, then the JEDEC text and pin list of the results
// window titled resultsTitle appended to results. False when no results were made.
bool MakeJedec(CJedec& jedec, JedecDialogs& dialogs, Prompter& prompter, std::string_view resultsTitle,
               std::string& results);

// The Make Jedec File command from the recorded equations of an output window whose input
// window is titled inputTitle: warns when the run was not the PI chart routine, then
// MakeJedec. The jedec object with its results, or none when no results were made.
std::unique_ptr<CJedec> make_jedec_file(RecordedEquations equations, JedecDialogs& dialogs, Prompter& prompter,
                                        std::string_view inputTitle, std::string& results);

}  // namespace vrx
