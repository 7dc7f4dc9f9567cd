#pragma once
// The names of an input window: variable, function and state-variable names, each as a
// current list (what the document shows, stores and parses against) and a default list (the
// source for "Use Default Names" and for growing a list).

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vrx {

using NameList = std::vector<std::string>;

// Lists are selected by number, as the callers store them.
namespace names_list {
inline constexpr int Variables = 0;
inline constexpr int Functions = 1;
inline constexpr int StateVariables = 2;
}  // namespace names_list

inline constexpr int kNameNotFound = 255;
inline constexpr int kAllNames = 255;  // set_names: take the whole source
inline constexpr int kKarnaughMapKind = 8;

// Default names of Karnaugh maps instead of X1.., Z1..: "A" to "E" and the function "F".
enum class NameStyle { Numbered, KarnaughMap };

inline constexpr std::string_view kDuplicateVariableNames = "Duplicate variable names!";
inline constexpr std::string_view kDuplicateFunctionNames = "Duplicate function names!";

struct NameLookup {
    int index = kNameNotFound;
    int which = names_list::Variables;
};

class CNames {
public:
    CNames(int nVariables, int nFunctions, int nStateVariables, NameStyle style = NameStyle::Numbered);

    // Appends prefix + (i + 1) for i from start to count - 1; start 0 empties the list first.
    static void fill_default_names(NameList& list, char prefix, int count, int start);

    // Overwrites the first count current names of the list with their defaults (Karnaugh maps,
    // kind 8: the letters, and only the first function name). List 2 takes the whole default
    // state-variable list.
    void set_default_names(int kind, int which, int count);

    // Gives the current list newCount names, keeping the names it has and taking defaults for
    // new positions. True when the list ends with newCount names.
    bool resize_names(int which, int newCount);

    // The current list becomes count names of source from start (kAllNames: all from start).
    void set_names(int which, const NameList& source, int start = 0, int count = kAllNames);
    void get_names(int which, NameList& target) const;
    const NameList& names(int which) const;
    const NameList& default_names(int which) const;

    // The index of the last name of a text such as "A + B'", or kNameNotFound when one of its
    // names is not in the list.
    int find_name(std::string_view text, int which) const;
    // Looks in the variable, then the function, then the state-variable list.
    NameLookup find_any_name(std::string_view text) const;

    int longest_name(int which) const;
    static bool all_distinct(const NameList& list);
    static bool disjoint(const NameList& a, const NameList& b);

    // The input names (when withInputs) followed by the state-variable names.
    void state_and_input_names(NameList& target, bool withInputs) const;
    // The names of the PLA table made from a state machine: inputs are the state variables
    // then the input variables; outputs are "D(q)" for each state variable, then the functions.
    void pla_names(NameList& inputs, NameList& outputs, const NameList& stateNames) const;

    friend bool operator==(const CNames&, const CNames&) = default;

private:
    static bool valid(int which) { return which >= 0 && which <= 2; }
    std::string default_name(int which, int position) const;  // position from 0

    NameStyle style_;
    std::array<NameList, 3> current_;
    std::array<NameList, 3> defaults_;
};

// The two header lines of Terms, Equations, Truth Table and PLA Table windows.
std::string text_header_lines(const NameList& variables, const NameList& functions);

// The names dialog's check on OK: the message to show, or none when the names are accepted.
std::optional<std::string_view> names_dialog_error(const NameList& variables, const NameList& functions);

}  // namespace vrx
