#include "sequential/table_storage.h"

#include <algorithm>

#include "base/prompter.h"
#include "sequential/state_messages.h"
#include "sequential/table_line.h"
#include "sequential/table_text.h"

namespace vrx {

namespace {

// Stored codes survive loading when they match the rows, so stateCount counts the rows rather
// than the last line with content (blank and comment lines may stand between rows).
std::uint16_t count_rows(const std::string& text) {
    const std::vector<std::string> lines = split_text(text);
    const auto rows = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return !is_ignored_table_line(line);
    });
    return static_cast<std::uint16_t>(std::min<std::ptrdiff_t>(rows, 0xFFFF));
}

// Overwrites a text before it is released, so an entered password does not linger in memory.
void wipe(std::string& secret) {
    std::fill(secret.begin(), secret.end(), '\0');
    secret.clear();
}

}  // namespace

CState LoadStateTable(const StoredStateTable& stored) {
    const StateTablePayload& p = stored.payload;
    CState table;
    table.params.outputCount = stored.params.functions;
    table.params.inputCount = stored.params.variables;
    table.params.assignmentOption = stored.params.format;
    table.params.namesCode = stored.params.names;
    table.params.columnCount = p.columnCount;
    table.params.nameLength = p.nameLength == 0 ? 2 : p.nameLength;
    table.params.headingMode = p.headingMode;
    table.params.machineType = p.machineType;
    table.stateVarCount = p.stateVarCount;
    table.defaultAssignment = p.defaultAssignment;
    table.stateVarNamesMode = p.stateVarNamesMode;
    table.assignmentShown = p.assignmentShown != 0;
    table.formatted = p.formatted != 0;
    table.isProtected = p.isProtected != 0;
    table.password = p.password;

    if (p.headingMode == heading_mode::Default || p.headingValues.size() != p.columnCount ||
        p.headingMasks.size() != p.columnCount) {
        table.SetDefaultHeadings(table.params.columnCount, table.params.inputCount);
    } else {
        table.headingValues = p.headingValues;
        table.headingMasks = p.headingMasks;
    }

    table.text = p.text;
    table.stateCount = count_rows(table.text);
    if (!table.isProtected) table.FormatTable();

    if (p.defaultAssignment == assignment_routine::DefaultStraightBinary) {
        table.ResetAssignment(table.stateCount);
        table.ComputeMinStateVariables();
        table.stateVarCount = table.minStateVarCount;
    } else {
        table.stateCodes = p.stateCodes;
        table.ComputeMinStateVariables();
    }

    table.names = CNames(table.params.inputCount, table.params.outputCount, table.stateVarCount);
    if (stored.params.names != names_code::Default) {
        table.names.set_names(names_list::Variables, stored.inputNames);
        table.names.set_names(names_list::Functions, stored.outputNames);
        table.names.resize_names(names_list::Variables, table.params.inputCount);
        table.names.resize_names(names_list::Functions, table.params.outputCount);
    }
    if (p.stateVarNamesMode != names_code::Default) {
        table.names.set_names(names_list::StateVariables, p.stateVarNames);
        table.names.resize_names(names_list::StateVariables, table.stateVarCount);
    }
    return table;
}

StoredStateTable StoreStateTable(CState& table) {
    StoredStateTable stored;
    const StateTableParams& t = table.params;
    stored.params = InputParams{t.outputCount, t.inputCount, t.assignmentOption, t.namesCode};
    if (t.namesCode != names_code::Default) {
        stored.inputNames = table.names.names(names_list::Variables);
        stored.outputNames = table.names.names(names_list::Functions);
    }
    StateTablePayload& p = stored.payload;
    p.columnCount = t.columnCount;
    p.nameLength = t.nameLength;
    p.headingMode = t.headingMode;
    p.machineType = t.machineType;
    p.stateVarCount = table.stateVarCount;
    p.defaultAssignment = table.defaultAssignment;
    p.stateVarNamesMode = table.stateVarNamesMode;
    p.assignmentShown = table.assignmentShown ? 1 : 0;
    p.formatted = table.formatted ? 1 : 0;
    p.isProtected = table.isProtected ? 1 : 0;
    if (table.isProtected) p.password = table.password;
    if (t.headingMode != heading_mode::Default) {
        p.headingValues = table.headingValues;
        p.headingMasks = table.headingMasks;
    }
    p.text = table.text;
    if (table.defaultAssignment != assignment_routine::DefaultStraightBinary) p.stateCodes = table.stateCodes;
    if (table.stateVarNamesMode != names_code::Default) p.stateVarNames = table.names.names(names_list::StateVariables);
    if (!table.isProtected) table.FormatTable();
    return stored;
}

// The table of a protected document once its password was accepted: loaded from the plain
// text, so the row count and the default assignment come from the rows, not from scrambled bytes.
static CState load_unscrambled(const StoredStateTable& stored) {
    StoredStateTable plain = stored;
    CState scratch;
    scratch.text = stored.payload.text;
    scratch.ScrambleText();
    plain.payload.text = std::move(scratch.text);
    plain.payload.isProtected = 0;
    CState table = LoadStateTable(plain);
    table.isProtected = true;
    table.password = stored.payload.password;
    return table;
}

std::optional<CState> OpenStateTable(const StoredStateTable& stored, bool asSolution, PasswordSource& passwords,
                                     Prompter& prompter) {
    if (stored.payload.isProtected == 0) return LoadStateTable(stored);
    if (asSolution) return load_unscrambled(stored);
    for (;;) {
        std::optional<std::string> entry = passwords.enter_password();
        if (!entry) return std::nullopt;
        const bool right = CState::CheckPassword(stored.payload.password, *entry);
        wipe(*entry);
        if (right) return load_unscrambled(stored);
        const Answer answer = prompter.ask(
            Prompt{std::string(state_msg::InvalidPassword), Buttons::RetryCancel, Icon::Error, {}, Answer::Cancel});
        if (answer != Answer::Retry) return std::nullopt;
    }
}

std::optional<SavedStateTable> SaveStateTable(CState& table, bool controlDown, PasswordSource& passwords) {
    table.isProtected = controlDown;
    if (!table.isProtected) {
        table.password.clear();
        return SavedStateTable{StoreStateTable(table), false};
    }
    std::optional<std::string> entry = passwords.enter_password();
    if (!entry) return std::nullopt;
    table.password = CState::ScramblePassword(*entry);
    wipe(*entry);

    const std::string plain = table.text;
    table.ScrambleText();
    SavedStateTable saved{StoreStateTable(table), true};
    table.text = plain;
    table.formatted = false;
    return saved;
}

}  // namespace vrx
