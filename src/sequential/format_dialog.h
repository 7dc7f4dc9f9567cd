#pragma once
// The INPUT STATE TABLE FORMAT dialog (107) as values, applying it to a table, and the headings
// dialog (122) with its checks.

#include <optional>
#include <string>

#include "sequential/state_table.h"

namespace vrx {

class Prompter;
class StateDialogHost;

struct StateTableFormatDialog {
    int columnCount = 2;
    int inputCount = 1;
    int outputCount = 1;
    int nameLength = 2;
    char namesCode = names_code::Default;
    char machineType = machine_type::Mealy;
    char headingMode = heading_mode::Default;

    // The dialog of an Input command, and of Change Parameters on an existing table.
    static StateTableFormatDialog ForNewDocument() { return {}; }
    static StateTableFormatDialog From(const CState& table);

    // The standard range message of the first field out of range, or none.
    std::optional<std::string> RangeError() const;
};

// OK of dialog 107. For a new document the table already has its names for the dialog's counts
// and its default headings. Answers true when the header pane must be rebuilt.
bool ApplyParameters(CState& table, const StateTableFormatDialog& values, bool newDocument, StateDialogHost& host,
                     Prompter& prompter);

// Names dialog (120) on the table's input and output names; true on OK.
bool EditNames(CState& table, StateDialogHost& host, Prompter& prompter);
// The same on any input and output names, the lists taken at the given counts: the names
// entered replace them once they pass the dialog's check; true on OK.
bool EditNames(CNames& names, int inputCount, int outputCount, StateDialogHost& host, Prompter& prompter);

// Headings dialog 122; true when entered headings replaced the current ones.
bool EnterHeadings(CState& table, StateDialogHost& host, Prompter& prompter);

// The check of the dialog's OK: the headings read in column order, or the message that refuses
// one of them.
struct HeadingsReading {
    std::vector<std::uint32_t> values;
    std::vector<std::uint32_t> masks;
    std::string error;  // empty when accepted
};
HeadingsReading ReadHeadings(const std::vector<std::string>& texts, int inputCount);

inline constexpr std::string_view kHeadingText = "A heading must have one character 0, 1 or - for each input variable.";

}  // namespace vrx
