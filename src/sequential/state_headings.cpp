// Column headings, the header and footer panes and the tab stops of a state table.

#include <algorithm>

#include "sequential/state_table.h"
#include "terms/bits.h"

namespace vrx {

namespace {

constexpr int kOutputsLabelLength = 8;  // "OUTPUTs*"

bool headings_intersect(std::uint32_t value_a, std::uint32_t care_a, std::uint32_t value_b, std::uint32_t care_b) {
    return ((value_a ^ value_b) & care_a & care_b) == 0;
}

}  // namespace

void CState::SetDefaultHeadings(int columns, int inputs) {
    headingValues.resize(static_cast<std::size_t>(columns));
    headingMasks.resize(static_cast<std::size_t>(columns));
    for (int j = 0; j < columns; ++j) {
        headingValues[static_cast<std::size_t>(j)] = static_cast<std::uint32_t>(j);
        headingMasks[static_cast<std::size_t>(j)] = full_mask(inputs);
    }
}

bool CState::HasColumnConflict(std::uint32_t flags) const {
    const int columns = std::min<int>(params.columnCount, static_cast<int>(headingValues.size()));
    for (int i = 0; i < columns; ++i) {
        if (!TestBit(flags, i)) continue;
        for (int j = i + 1; j < columns; ++j) {
            if (!TestBit(flags, j)) continue;
            const auto a = static_cast<std::size_t>(i);
            const auto b = static_cast<std::size_t>(j);
            if (headings_intersect(headingValues[a], headingMasks[a], headingValues[b], headingMasks[b])) return true;
        }
    }
    return false;
}

bool CState::HeadingsValid() const { return !HasColumnConflict(full_mask(params.columnCount)); }

std::string CState::HeadingText(int column) const {
    const auto j = static_cast<std::size_t>(column);
    std::string out;
    for (int i = params.inputCount - 1; i >= 0; --i) {
        if (j >= headingMasks.size() || !TestBit(headingMasks[j], i)) out += '-';
        else out += TestBit(headingValues[j], i) ? '1' : '0';
    }
    return out;
}

std::string CState::HeaderText() const {
    const int columns = params.columnCount;
    const int outputs = params.outputCount;
    std::string out;
    if (assignmentShown) out += "ASSIGN\t";
    out += "PS\tNS";
    if (outputs > 0) {
        out.append(static_cast<std::size_t>(columns), '\t');
        out += "OUTPUTs*";
    }
    if (params.inputCount > 0) {
        int tabs = columns - kOutputsLabelLength / (outputs + 1);
        if (tabs < 0) tabs = 1;
        else if (params.moore()) tabs = outputs + 1 > kOutputsLabelLength ? 2 : 1;
        out.append(static_cast<std::size_t>(tabs), '\t');
        out += "INPUT-VARs";
    }
    out += "\t\r\n";

    const NameList& inputs = names.names(names_list::Variables);
    for (int i = 0; i < params.inputCount; ++i) {
        out += "\r\n\t";
        if (assignmentShown) out += '\t';
        std::string values;
        for (int j = 0; j < columns; ++j) {
            values += HeadingText(j)[static_cast<std::size_t>(i)];
            values += '\t';
        }
        out += values;
        if (outputs > 0) out += params.moore() ? std::string("\t\t") : values;
        if (static_cast<std::size_t>(i) < inputs.size()) out += inputs[static_cast<std::size_t>(i)];
    }
    return out;
}

std::string CState::FooterText() const {
    std::string out = "*";
    for (const std::string& name : names.names(names_list::Functions)) out += "  " + name;
    return out;
}

std::vector<int> CState::TabStops() const {
    const int n = params.nameLength;
    std::vector<int> stops;
    if (assignmentShown) {
        const bool wide_binary = params.assignmentOption == format_code::Binary && stateVarCount > 5;
        stops.push_back(wide_binary ? stateVarCount + 3 : 9);
        stops.push_back(stops.back() + n + 3);
    } else {
        stops.push_back(n + 3);
    }
    for (int j = 0; j < params.columnCount; ++j) stops.push_back(stops.back() + n + 1);
    stops.back() += 3;
    const int after_next_states = stops.back();
    if (params.outputCount > 0)
        for (int v = 0; v < params.valueCount(); ++v) stops.push_back(stops.back() + params.outputCount + 1);
    if (params.moore()) {
        stops.push_back(std::max(stops.back() + 3, after_next_states + 11));
    } else {
        stops.back() += 6;
        stops.push_back(stops.back() + 9);
    }
    return stops;
}

}  // namespace vrx
