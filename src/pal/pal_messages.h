#pragma once
// The fixed texts of the PAL fitter, the JEDEC writer and the download.

#include <string_view>

namespace vrx::pal_msg {

// Make Jedec File.
inline constexpr std::string_view NotOutputView = "Cannot Make Jedec File: view is not an output view or equation";
inline constexpr std::string_view CloseJedecFirst = "Close active Jedec results before making new results!";
inline constexpr std::string_view NotPiChart =
    "Warning: JEDEC routine may not work correctly\nunless PICHART Simplification routine is used.";
inline constexpr std::string_view CheckPalFailed = "Error in CheckPAL!";

// CheckEquations.
inline constexpr std::string_view TooManyOutputs = "Too many Output variables";
inline constexpr std::string_view TooManyInputs = "Too many input variables";
inline constexpr std::string_view TooFewEquations = "Too few equations";
inline constexpr std::string_view NullRow = "Null row encountered";
inline constexpr std::string_view TooManyTerms = "Too many terms in equation";
// Pins are found by name, so an output named like an input would read the input's pin.
inline constexpr std::string_view NameClash = "The name %s stands for two pins: each input and output needs its own name.";

// Options dialog and fitting.
inline constexpr std::string_view PalNotSupported = "PAL type is not supported!";
inline constexpr std::string_view NoPackages = "No Packages for requested PAL!";
inline constexpr std::string_view PackageNotSupported = "Package type is not supported!";
inline constexpr std::string_view OutputsDoNotFit = "Too many equations with too many terms.";
inline constexpr std::string_view CannotBuildTerms = "Cannot build terms";

// Pin dialog.
inline constexpr std::string_view NullPinName = "The NULL string is an invalid pin name.";
inline constexpr std::string_view UndefinedName = "Undefined name.";
inline constexpr std::string_view StatesOnIoPins = "States must use pins 14 - 23.";
inline constexpr std::string_view OutputsOnIoPins = "Outputs must use pins 14 - 23.";
inline constexpr std::string_view PinChangedToNc = "Pin %d has been changed from %s to 'NC'";
inline constexpr std::string_view PinInconsistency = "Pin name inconsistency!";
inline constexpr std::string_view TooManyTermsForPin = "Too many terms in the equation!";
inline constexpr std::string_view PinCannotChange = "This pin cannot be changed!";
inline constexpr std::string_view ManualPinError = "Manual pin allocation error!";

// Download.
inline constexpr std::string_view AccessDenied = "Access to %1 was denied.";
inline constexpr std::string_view OpenError = "Error opening comm port!";
inline constexpr std::string_view PropertiesError = "Error getting properties of comm port!";
inline constexpr std::string_view InvalidPort = "Invalid comm port!";
inline constexpr std::string_view SetupError = "Error setting up comm port!";
inline constexpr std::string_view GetConfigError = "Error getting configuration from comm port!";
inline constexpr std::string_view SetConfigError = "Error setting new configuration for comm port!";
inline constexpr std::string_view TimeoutSetError = "Error setting timeout for comm port!";
inline constexpr std::string_view StartDownload = "Start of Download Jedec File";
inline constexpr std::string_view TimedOut = "The time-out period expired.";
inline constexpr std::string_view BadParameter = "The parameter is incorrect.";
inline constexpr std::string_view WriteError = "Error writing to comm port!";
inline constexpr std::string_view Downloaded = "Jedec File Downloaded!";
inline constexpr std::string_view CloseError = "Error closing comm port!";
inline constexpr std::string_view NoFuseMap =
    "The text holds no JEDEC fuse map: it has no STX character to start one. Nothing was sent.";

}  // namespace vrx::pal_msg
