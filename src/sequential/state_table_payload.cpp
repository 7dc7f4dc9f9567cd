#include "sequential/state_table_payload.h"

#include <string>

namespace vrx {

namespace {

template <class Word>
void write_words(ArchiveWriter& out, const std::vector<Word>& words) {
    out.count(words.size());
    for (Word w : words) {
        if constexpr (sizeof(Word) == 2) out.u16(w);
        else out.u32(w);
    }
}

template <class Word>
std::vector<Word> read_words(ArchiveReader& in, std::string_view what, std::size_t most) {
    const std::uint32_t n = in.count(what, sizeof(Word));
    std::vector<Word> words;
    if (!in.ok()) return words;
    if (n > most) {
        in.fail("The state table holds too many " + std::string(what) + ".");
        return words;
    }
    for (std::uint32_t i = 0; i < n && in.ok(); ++i) {
        if constexpr (sizeof(Word) == 2) words.push_back(in.u16(what));
        else words.push_back(in.u32(what));
    }
    return words;
}

bool in_code_range(char c, char last) { return c >= '0' && c <= last; }

}  // namespace

void StateTablePayload::read(ArchiveReader& in, const InputParams& params) {
    columnCount = in.u8("number of next-state columns");
    nameLength = in.u8("length of state names");
    if (nameLength == 0) nameLength = 2;
    headingMode = in.byte_char("heading mode");
    machineType = in.byte_char("machine type");
    stateVarCount = in.u16("number of state variables");
    defaultAssignment = in.byte_char("assignment routine");
    stateVarNamesMode = in.byte_char("state-variable names code");
    in.u32("reserved field");
    assignmentShown = in.u32("assignment column flag");
    formatted = in.u32("formatted flag");
    isProtected = in.u32("protection flag");
    if (!in.ok()) return;

    const int inputs = params.variables;
    // Only default headings number the columns; a table converted from a PLA table has one
    // entered heading per PLA row, often more columns than its inputs can number.
    if (columnCount < 1 || columnCount > kMaxColumns || nameLength > kMaxNameLength ||
        (headingMode == heading_mode::Default && inputs < min_input_count(columnCount)) ||
        !in_code_range(headingMode, heading_mode::Current) ||
        !in_code_range(machineType, machine_type::Moore) || stateVarCount > kMaxStateVariables ||
        !in_code_range(defaultAssignment, assignment_routine::Hide) ||
        !in_code_range(stateVarNamesMode, names_code::Current)) {
        in.fail("The state table's parameters are not possible.");
        return;
    }
    if (isProtected != 0) password = in.text("password");
    if (headingMode != heading_mode::Default) {
        headingValues = read_words<std::uint32_t>(in, "heading values", columnCount);
        headingMasks = read_words<std::uint32_t>(in, "heading care words", columnCount);
        if (in.ok() && (headingValues.size() != columnCount || headingMasks.size() != columnCount))
            in.fail("The state table's headings do not match its columns.");
    }
    text = in.edit_text("table text");
    if (defaultAssignment != assignment_routine::DefaultStraightBinary)
        stateCodes = read_words<std::uint16_t>(in, "state codes", kMaxTableLines);
    if (stateVarNamesMode != names_code::Default) {
        stateVarNames = in.text_list("state-variable names");
        if (in.ok() && stateVarNames.size() > kMaxStateVariables) in.fail("The state table has too many state-variable names.");
    }
}

void StateTablePayload::write(ArchiveWriter& out) const {
    out.u8(columnCount);
    out.u8(nameLength);
    out.byte_char(headingMode);
    out.byte_char(machineType);
    out.u16(stateVarCount);
    out.byte_char(defaultAssignment);
    out.byte_char(stateVarNamesMode);
    out.u32(0);  // reserved
    out.u32(assignmentShown);
    out.u32(formatted);
    out.u32(isProtected);
    if (isProtected != 0) out.text(password);
    if (headingMode != heading_mode::Default) {
        write_words(out, headingValues);
        write_words(out, headingMasks);
    }
    out.edit_text(text);
    if (defaultAssignment != assignment_routine::DefaultStraightBinary) write_words(out, stateCodes);
    if (stateVarNamesMode != names_code::Default) out.text_list(stateVarNames);
}

}  // namespace vrx
