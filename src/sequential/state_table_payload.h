#pragma once
// The state table's payload of a .vlx document: the view's own fields and its text, stored
// after the text window's parameter bytes and names. It is a payload plug-in of the container
// (see app/vlx_payload.h and the member list in app/text_payloads.h).
//
// read and write are defined here, as templates over the document, so that the container,
// which sits above this library, instantiates them: the sequential library itself never calls
// into the container.

#include <cstdint>
#include <string>
#include <vector>

#include "app/archive.h"
#include "app/document_kind.h"
#include "input/input_params.h"
#include "sequential/state_table.h"

namespace vrx {

struct StateTablePayload {
    static constexpr DocKind kind = DocKind::StateTable;
    static constexpr bool text_window = true;

    // functions = outputCount, variables = inputCount, format = assignmentOption.
    static bool params_valid(const InputParams& p) {
        return p.functions <= 32 && p.variables <= 32 && p.format >= format_code::Decimal &&
               p.format <= format_code::Octal && p.names >= names_code::Default && p.names <= names_code::Current;
    }

    template <class Document>
    void read(ArchiveReader& in, Document& doc);
    template <class Document>
    void write(ArchiveWriter& out, const Document& doc) const;

    std::uint8_t columnCount = 2;
    std::uint8_t nameLength = 2;
    char headingMode = heading_mode::Default;
    char machineType = machine_type::Mealy;
    std::uint16_t stateVarCount = 0;
    char defaultAssignment = assignment_routine::DefaultStraightBinary;
    char stateVarNamesMode = names_code::Default;
    std::uint32_t assignmentShown = 0;
    std::uint32_t formatted = 0;
    std::uint32_t isProtected = 0;
    std::string password;                   // scrambled; only when protected
    std::vector<std::uint32_t> headingValues;  // only when headingMode is not '0'
    std::vector<std::uint32_t> headingMasks;
    std::string text;                       // scrambled when protected
    std::vector<std::uint16_t> stateCodes;  // only when defaultAssignment is not '1'
    std::vector<std::string> stateVarNames;  // only when stateVarNamesMode is not '0'

    friend bool operator==(const StateTablePayload&, const StateTablePayload&) = default;
};

namespace detail {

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

inline bool in_code_range(char c, char last) { return c >= '0' && c <= last; }

}  // namespace detail

template <class Document>
void StateTablePayload::read(ArchiveReader& in, Document& doc) {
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

    const int inputs = doc.params.variables;
    // Only default headings number the columns; a table converted from a PLA table has one
    // entered heading per PLA row, often more columns than its inputs can number.
    if (columnCount < 1 || columnCount > kMaxColumns || nameLength > kMaxNameLength ||
        (headingMode == heading_mode::Default && inputs < min_input_count(columnCount)) ||
        !detail::in_code_range(headingMode, heading_mode::Current) ||
        !detail::in_code_range(machineType, machine_type::Moore) || stateVarCount > kMaxStateVariables ||
        !detail::in_code_range(defaultAssignment, assignment_routine::Hide) ||
        !detail::in_code_range(stateVarNamesMode, names_code::Current)) {
        in.fail("The state table's parameters are not possible.");
        return;
    }
    if (isProtected != 0) password = in.text("password");
    if (headingMode != heading_mode::Default) {
        headingValues = detail::read_words<std::uint32_t>(in, "heading values", columnCount);
        headingMasks = detail::read_words<std::uint32_t>(in, "heading care words", columnCount);
        if (in.ok() && (headingValues.size() != columnCount || headingMasks.size() != columnCount))
            in.fail("The state table's headings do not match its columns.");
    }
    text = in.edit_text("table text");
    if (defaultAssignment != assignment_routine::DefaultStraightBinary)
        stateCodes = detail::read_words<std::uint16_t>(in, "state codes", kMaxTableLines);
    if (stateVarNamesMode != names_code::Default) {
        stateVarNames = in.text_list("state-variable names");
        if (in.ok() && stateVarNames.size() > kMaxStateVariables) in.fail("The state table has too many state-variable names.");
    }
}

template <class Document>
void StateTablePayload::write(ArchiveWriter& out, const Document&) const {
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
        detail::write_words(out, headingValues);
        detail::write_words(out, headingMasks);
    }
    out.edit_text(text);
    if (defaultAssignment != assignment_routine::DefaultStraightBinary) detail::write_words(out, stateCodes);
    if (stateVarNamesMode != names_code::Default) out.text_list(stateVarNames);
}

}  // namespace vrx
