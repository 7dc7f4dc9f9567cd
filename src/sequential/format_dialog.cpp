#include "sequential/format_dialog.h"

#include "base/prompter.h"
#include "base/range_message.h"
#include "sequential/dialog_host.h"
#include "sequential/state_messages.h"
#include "terms/bits.h"

namespace vrx {

namespace {

bool intersects(std::uint32_t va, std::uint32_t ca, std::uint32_t vb, std::uint32_t cb) {
    return ((va ^ vb) & ca & cb) == 0;
}

}  // namespace

StateTableFormatDialog StateTableFormatDialog::From(const CState& table) {
    const StateTableParams& p = table.params;
    return {p.columnCount, p.inputCount, p.outputCount, p.nameLength, p.namesCode, p.machineType, p.headingMode};
}

std::optional<std::string> StateTableFormatDialog::RangeError() const {
    if (auto e = integer_range_error(columnCount, 1, kMaxColumns)) return e;
    if (auto e = integer_range_error(inputCount, min_input_count(columnCount), 32)) return e;
    if (auto e = integer_range_error(outputCount, 0, 32)) return e;
    return integer_range_error(nameLength, 1, kMaxNameLength);
}

bool ApplyParameters(CState& table, const StateTableFormatDialog& v, bool newDocument, StateDialogHost& host,
                     Prompter& prompter) {
    StateTableParams& p = table.params;
    bool changed = false;
    if (!newDocument) {
        if (v.inputCount != p.inputCount) table.names.resize_names(names_list::Variables, v.inputCount);
        if (v.columnCount != p.columnCount || v.inputCount != p.inputCount) table.SetDefaultHeadings(v.columnCount, v.inputCount);
        if (v.outputCount != p.outputCount) table.names.resize_names(names_list::Functions, v.outputCount);
        changed = v.inputCount != p.inputCount || v.columnCount != p.columnCount || v.outputCount != p.outputCount;
    }
    p.columnCount = static_cast<std::uint8_t>(v.columnCount);
    p.inputCount = static_cast<std::uint8_t>(v.inputCount);
    p.outputCount = static_cast<std::uint8_t>(v.outputCount);
    p.nameLength = static_cast<std::uint8_t>(v.nameLength);
    p.namesCode = v.namesCode;
    p.machineType = v.machineType;
    p.headingMode = v.headingMode;

    if (v.namesCode == names_code::Default) {
        table.names.set_default_names(kStateTableKind, names_list::Variables, v.inputCount);
        table.names.set_default_names(kStateTableKind, names_list::Functions, v.outputCount);
        changed = true;
    } else if (v.namesCode == names_code::Entered) {
        changed = EditNames(table, host, prompter) || changed;
    }

    if (v.headingMode == heading_mode::Default) {
        table.SetDefaultHeadings(v.columnCount, v.inputCount);
        changed = true;
    } else if (v.headingMode == heading_mode::Entered) {
        EnterHeadings(table, host, prompter);
        changed = true;
    }
    return changed;
}

bool EditNames(CState& table, StateDialogHost& host, Prompter& prompter) {
    return EditNames(table.names, table.params.inputCount, table.params.outputCount, host, prompter);
}

bool EditNames(CNames& names, int inputCount, int outputCount, StateDialogHost& host, Prompter& prompter) {
    CNames working = names;
    working.resize_names(names_list::Variables, inputCount);
    working.resize_names(names_list::Functions, outputCount);
    NamesDialogValues values{working.names(names_list::Variables), working.names(names_list::Functions)};
    while (host.run_names(values)) {
        if (std::optional<std::string_view> error = names_dialog_error(values.variables, values.functions)) {
            prompter.show(std::string(*error));
            continue;
        }
        names.set_names(names_list::Variables, values.variables);
        names.set_names(names_list::Functions, values.functions);
        return true;
    }
    return false;
}

HeadingsReading ReadHeadings(const std::vector<std::string>& texts, int inputCount) {
    HeadingsReading reading;
    for (const std::string& text : texts) {
        if (text.size() != static_cast<std::size_t>(inputCount) || text.find_first_not_of("01-") != std::string::npos) {
            reading.error = kHeadingText;
            return reading;
        }
        std::uint32_t value = 0;
        std::uint32_t care = 0;
        for (char ch : text) {
            value = (value << 1) | (ch == '0' ? 0u : 1u);  // a '-' keeps value 1 where care is 0
            care = (care << 1) | (ch == '-' ? 0u : 1u);
        }
        for (std::size_t i = 0; i < reading.values.size(); ++i) {
            if (intersects(reading.values[i], reading.masks[i], value, care)) {
                reading.error = state_msg::HeadingsOverlap;
                return reading;
            }
        }
        reading.values.push_back(value);
        reading.masks.push_back(care);
    }
    return reading;
}

bool EnterHeadings(CState& table, StateDialogHost& host, Prompter& prompter) {
    const bool current_valid = table.HeadingsValid();
    HeadingsDialogValues values;
    values.maxLength = table.params.inputCount;
    for (int j = 0; j < table.params.columnCount; ++j) values.headings.push_back(table.HeadingText(j));

    for (;;) {
        if (host.run_headings(values)) {
            HeadingsReading reading = ReadHeadings(values.headings, table.params.inputCount);
            if (!reading.error.empty()) {
                prompter.show(reading.error);
                continue;
            }
            table.headingValues = std::move(reading.values);
            table.headingMasks = std::move(reading.masks);
            return true;
        }
        if (current_valid) return false;
        const Answer answer =
            prompter.ask(Prompt{std::string(state_msg::HeadingsCancel), Buttons::OkCancel, Icon::Question, {}, Answer::Ok});
        if (answer == Answer::Ok) {
            table.SetDefaultHeadings(table.params.columnCount, table.params.inputCount);
            return false;
        }
    }
}

}  // namespace vrx
