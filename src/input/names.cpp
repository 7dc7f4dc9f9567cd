#include "input/names.h"

#include <algorithm>
#include <set>

#include "input/input_lib.h"

namespace vrx {

namespace {

constexpr std::array<char, 3> kPrefix{'X', 'Z', 'Q'};
constexpr std::string_view kMapLetters = "ABCDE";

std::string numbered_name(int which, int position) { return kPrefix[which] + std::to_string(position + 1); }

// Karnaugh maps name their variables by letter and their one function "F"; positions past
// those fall back to the numbered names.
std::string map_name(int which, int position) {
    if (which == names_list::Variables && position < static_cast<int>(kMapLetters.size()))
        return std::string(1, kMapLetters[position]);
    if (which == names_list::Functions && position == 0) return "F";
    return numbered_name(which, position);
}

// The names of a text such as "A + B'": split at blanks and '+', one trailing "'" dropped.
// Runs of delimiters give empty tokens, which name nothing and are passed over.
std::vector<std::string> name_tokens(std::string_view text) {
    std::vector<std::string> tokens;
    std::string rest(text);
    while (!rest.empty()) {
        std::string token = next_token(rest, " +").text;
        if (token.empty()) continue;
        if (token.back() == '\'') token.pop_back();
        tokens.push_back(std::move(token));
    }
    return tokens;
}

}  // namespace

CNames::CNames(int nVariables, int nFunctions, int nStateVariables, NameStyle style) : style_(style) {
    const std::array<int, 3> counts{nVariables, nFunctions, nStateVariables};
    for (int which = 0; which < 3; ++which) {
        for (int i = 0; i < counts[which]; ++i) defaults_[which].push_back(default_name(which, i));
        current_[which] = defaults_[which];
    }
}

std::string CNames::default_name(int which, int position) const {
    return style_ == NameStyle::KarnaughMap ? map_name(which, position) : numbered_name(which, position);
}

void CNames::fill_default_names(NameList& list, char prefix, int count, int start) {
    if (start == 0) list.clear();
    for (int i = start; i < count; ++i) list.push_back(prefix + std::to_string(i + 1));
}

void CNames::set_default_names(int kind, int which, int count) {
    if (!valid(which)) return;
    NameList& list = current_[which];
    if (which == names_list::StateVariables) {
        list = defaults_[which];
        return;
    }
    const bool map = kind == kKarnaughMapKind;
    if (map && which == names_list::Functions) count = 1;
    for (int i = 0; i < count; ++i) {
        std::string name = map ? map_name(which, i) : numbered_name(which, i);
        if (i < static_cast<int>(list.size())) list[i] = std::move(name);
        else list.push_back(std::move(name));
    }
}

bool CNames::resize_names(int which, int newCount) {
    if (!valid(which) || newCount < 0) return false;
    NameList& defaults = defaults_[which];
    for (int i = static_cast<int>(defaults.size()); i < newCount; ++i) defaults.push_back(default_name(which, i));

    NameList& list = current_[which];
    if (list.empty()) {
        list.assign(defaults.begin(), defaults.begin() + newCount);
    } else if (newCount < static_cast<int>(list.size())) {
        list.resize(newCount);
    } else {
        for (int i = static_cast<int>(list.size()); i < newCount; ++i) list.push_back(defaults[i]);
    }
    return static_cast<int>(list.size()) == newCount;
}

void CNames::set_names(int which, const NameList& source, int start, int count) {
    if (!valid(which)) return;
    NameList& list = current_[which];
    list.clear();
    if (start < 0 || start >= static_cast<int>(source.size())) return;
    const int available = static_cast<int>(source.size()) - start;
    const int taken = count == kAllNames || count > available ? available : std::max(count, 0);
    list.assign(source.begin() + start, source.begin() + start + taken);
}

void CNames::get_names(int which, NameList& target) const {
    if (valid(which)) target = current_[which];
}

const NameList& CNames::names(int which) const { return current_[valid(which) ? which : 0]; }

const NameList& CNames::default_names(int which) const { return defaults_[valid(which) ? which : 0]; }

int CNames::find_name(std::string_view text, int which) const {
    if (!valid(which)) return kNameNotFound;
    const NameList& list = current_[which];
    int index = kNameNotFound;
    for (const std::string& token : name_tokens(text)) {
        auto it = std::find(list.begin(), list.end(), token);
        if (it == list.end()) return kNameNotFound;
        index = static_cast<int>(it - list.begin());
    }
    return index;
}

NameLookup CNames::find_any_name(std::string_view text) const {
    for (int which = 0; which < 3; ++which) {
        int index = find_name(text, which);
        if (index != kNameNotFound) return {index, which};
    }
    return {};
}

int CNames::longest_name(int which) const {
    if (!valid(which)) return 0;
    std::size_t longest = 0;
    for (const auto& name : current_[which]) longest = std::max(longest, name.size());
    return static_cast<int>(longest);
}

bool CNames::all_distinct(const NameList& list) {
    return std::set<std::string>(list.begin(), list.end()).size() == list.size();
}

bool CNames::disjoint(const NameList& a, const NameList& b) {
    std::set<std::string> names(a.begin(), a.end());
    return std::none_of(b.begin(), b.end(), [&](const std::string& name) { return names.count(name) > 0; });
}

void CNames::state_and_input_names(NameList& target, bool withInputs) const {
    target.clear();
    if (withInputs) target = current_[names_list::Variables];
    const NameList& states = current_[names_list::StateVariables];
    target.insert(target.end(), states.begin(), states.end());
}

void CNames::pla_names(NameList& inputs, NameList& outputs, const NameList& stateNames) const {
    inputs = stateNames;
    const NameList& variables = current_[names_list::Variables];
    inputs.insert(inputs.end(), variables.begin(), variables.end());
    outputs.clear();
    for (const auto& state : stateNames) outputs.push_back("D(" + state + ")");
    const NameList& functions = current_[names_list::Functions];
    outputs.insert(outputs.end(), functions.begin(), functions.end());
}

std::string text_header_lines(const NameList& variables, const NameList& functions) {
    std::string text = " Input Variable Names:";
    for (const auto& name : variables) text += "  " + name;
    text += "\r\n Output Function Names:";
    for (const auto& name : functions) text += "  " + name;
    return text;
}

std::optional<std::string_view> names_dialog_error(const NameList& variables, const NameList& functions) {
    if (!CNames::all_distinct(variables)) return kDuplicateVariableNames;
    if (!CNames::all_distinct(functions)) return kDuplicateFunctionNames;
    return std::nullopt;
}

}  // namespace vrx
