#pragma once
// Values of options read strictly, before any work: a number is decimal digits only (no sign,
// blanks or trailing text) and in its range; a list of names is UTF-8, held as Latin-1, and
// passes the checks of the names dialogs. Each reader answers the usage error's text naming
// the option, or nothing.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "input/names.h"
#include "minimize/simplify_options.h"

namespace vrx::cli {

class Options;

// The routine named by --routine: pichart, petrick, petrick5, espresso, espresso-single.
std::optional<Routine> routine_named(std::string_view name);
inline constexpr std::string_view kRoutineNames = "pichart, petrick, petrick5, espresso, espresso-single";

// A whole decimal number from low to high.
std::optional<int> parse_number(std::string_view text, int low, int high);

// Sets target to the value of --name when given: "--name must be a number from L to H".
std::optional<std::string> read_number(const Options& options, std::string_view name, int low, int high, int& target);

// The text of --name converted to Latin-1 when given.
std::optional<std::string> read_text(const Options& options, std::string_view name, std::optional<std::string>& target);

// The names of --name split at blanks, each name of 1 to 10 characters without blanks,
// control characters or the characters the input languages read as syntax (' + ( ) . , = { }),
// no two alike; list tells which dialog's duplicate check applies (names_list::...).
std::optional<std::string> read_names(const Options& options, std::string_view name, int list,
                                      std::optional<NameList>& target);

// Every names option a command may take (--names, --fnames, --svar-names), checked.
std::optional<std::string> check_names_options(const Options& options);

}  // namespace vrx::cli
