#pragma once
// The state table's payload of a .vlx document: the view's own fields and its text, stored
// after the text window's parameter bytes and names. It is a payload plug-in of the container
// (the members are listed in app/vlx_payload.h).

#include <cstdint>
#include <string>
#include <vector>

#include "input/input_params.h"
#include "sequential/state_table.h"
#include "storage/archive.h"
#include "storage/document_kind.h"

namespace vrx {

struct StateTablePayload {
    static constexpr DocKind kind = DocKind::StateTable;
    static constexpr bool text_window = true;

    // functions = outputCount, variables = inputCount, format = assignmentOption.
    static bool params_valid(const InputParams& p) {
        return p.functions <= 32 && p.variables <= 32 && p.format >= format_code::Decimal &&
               p.format <= format_code::Octal && p.names >= names_code::Default && p.names <= names_code::Current;
    }

    void read(ArchiveReader& in, const InputParams& params);
    void write(ArchiveWriter& out) const;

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

}  // namespace vrx
