/*
 * Turns option texts into checked numbers, Latin-1 texts and name lists. The readers build on each
 * other: read_names gets its text from read_text, splits it, tests each name, then looks for
 * duplicates. They return an error text or nothing, and nothing also covers an option that wasn't
 * given, so callers see that only by the target staying unchanged.
 */
#include "cli/option_values.h"

#include <charconv>
#include <iterator>
#include <sstream>

#include "cli/latin1_text.h"
#include "cli/options.h"
#include "sequential/state_messages.h"

namespace vrx::cli {

namespace {

constexpr std::size_t kMaxNameChars = 10;  // the names dialogs' fields take at most 10 characters
constexpr std::string_view kSyntaxCharacters = "'+().,={}";

std::string option(std::string_view name) { return "--" + std::string(name); }

std::optional<std::string> name_error(const std::string& name) {
    // The name is already Latin-1 here, so one byte is one character and an accented letter counts
    // once, not twice as in UTF-8.
    if (name.size() > kMaxNameChars)
        return "the name " + name + " is longer than " + std::to_string(kMaxNameChars) + " characters";
    for (char ch : name) {
        const auto code = static_cast<unsigned char>(ch);
        if (code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0))
            return "the name " + name + " holds a control character";
        if (kSyntaxCharacters.find(ch) != std::string_view::npos)
            return "the name " + name + " holds the character " + std::string(1, ch) +
                   ", which the input languages read as syntax";
    }
    return std::nullopt;
}

// The names dialogs' check takes variables and functions as separate lists, so the list under test
// goes in its own place and the other stays empty. Any other list only has to hold distinct names.
std::optional<std::string_view> duplicates_error(const NameList& names, int list) {
    if (list == names_list::Variables) return names_dialog_error(names, {});
    if (list == names_list::Functions) return names_dialog_error({}, names);
    if (!CNames::all_distinct(names)) return state_msg::DuplicateStateNames;
    return std::nullopt;
}

}  // namespace

std::optional<Routine> routine_named(std::string_view name) {
    if (name == "pichart") return Routine::PiChart;
    if (name == "petrick") return Routine::PetrickAll;
    if (name == "petrick5") return Routine::Petrick5;
    if (name == "espresso") return Routine::EspressoMultiple;
    if (name == "espresso-single") return Routine::EspressoSingle;
    return std::nullopt;
}

std::optional<int> parse_number(std::string_view text, int low, int high) {
    // The digit test comes first because from_chars would accept a minus sign. "+5", "5x" and an
    // empty text are refused, while "007" passes as 7. A number too large for int passes this test
    // but is caught by the error code below.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
    return value;
}

// The target changes only when a valid number was given, so the caller can put the default there
// beforehand.
std::optional<std::string> read_number(const Options& options, std::string_view name, int low, int high, int& target) {
    const std::optional<std::string> text = options.value(name);
    if (!text) return std::nullopt;
    const std::optional<int> value = parse_number(*text, low, high);
    if (!value) return option(name) + " must be a number from " + std::to_string(low) + " to " + std::to_string(high);
    target = *value;
    return std::nullopt;
}

std::optional<std::string> read_text(const Options& options, std::string_view name, std::optional<std::string>& target) {
    const std::optional<std::string> text = options.value(name);
    if (!text) return std::nullopt;
    // Unlike read_number, this overwrites the target even on failure: a text that can't be
    // converted leaves it empty.
    target = utf8_to_latin1(*text);
    if (!target) return option(name) + " must be UTF-8 text of Latin-1 characters";
    return std::nullopt;
}

std::optional<std::string> read_names(const Options& options, std::string_view name, int list,
                                      std::optional<NameList>& target) {
    std::optional<std::string> text;
    if (auto error = read_text(options, name, text)) return error;
    if (!text) return std::nullopt;
    std::istringstream words(*text);
    NameList names{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
    // The error quotes the name, which is Latin-1 and may hold the very control character
    // complained of, so the message is escaped and converted before it is returned.
    for (const std::string& one : names)
        if (auto error = name_error(one)) return option(name) + ": " + printable_message(*error);
    if (auto error = duplicates_error(names, list)) return option(name) + ": " + std::string(*error);
    target = std::move(names);
    return std::nullopt;
}

// Only the errors matter here: the list is scratch space that each call may overwrite. The first
// bad option ends the check, in the order --names, --fnames, --svar-names.
std::optional<std::string> check_names_options(const Options& options) {
    std::optional<NameList> names;
    if (auto error = read_names(options, "names", names_list::Variables, names)) return error;
    if (auto error = read_names(options, "fnames", names_list::Functions, names)) return error;
    return read_names(options, "svar-names", names_list::StateVariables, names);
}

}  // namespace vrx::cli
