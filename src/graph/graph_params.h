#pragma once
// The graph parameters of a drawn document (state graph, SM chart, Karnaugh map) and the graph
// window's part of its file: fields 1 to 13 (counts, codes, names, state codes) and the
// comments (field 14), read and written ahead of the view's own data. Reading is bounded:
// impossible values and counts larger than what remains are refused with a message.

#include <cstdint>
#include <string>
#include <vector>

#include "graph/comment.h"
#include "input/names.h"
#include "storage/archive.h"
#include "storage/document_kind.h"

namespace vrx {

inline constexpr int kMaxGraphStates = 256;
inline constexpr int kMaxGraphVariables = 24;  // inputs and outputs of the format dialogs

namespace label_format {
inline constexpr char Alphanumeric = '0';
inline constexpr char Binary = '1';
}  // namespace label_format

struct GraphParams {
    DocKind kind = DocKind::StateGraph;
    std::uint8_t outputCount = 1;  // always 1 for a Karnaugh map
    std::uint8_t inputCount = 1;
    char assignmentOption = '1';   // number format of state codes: '0' decimal .. '3' octal
    char namesMode = '0';          // '0' default names, '1' entered
    char machineType = '0';        // '0' Mealy, '1' Moore
    char labelFormat = label_format::Binary;
    std::uint32_t defaultStateNames = 1;  // nonzero: new states are named S0, S1, ...
    char stateVarNamesMode = '0';  // '0' default state-variable names (not stored)
    char defaultAssignment = '1';  // '1' codes 0, 1, 2, ... in list order (not stored)
    std::uint16_t stateVarCount = 0;
    std::vector<std::uint16_t> stateCodes;
    CNames names{1, 1, 0};

    // The parameters of a new document of the kind with the dialog's counts.
    static GraphParams ForNewDocument(DocKind kind, int inputCount, int outputCount);

    bool moore() const { return machineType == '1'; }
    bool binaryLabels() const { return labelFormat == label_format::Binary; }
    // Kinds 6 and 7 store the machine fields; a Karnaugh map stores only its inputs and names.
    bool storesMachine() const { return kind != DocKind::KMap; }
    std::uint32_t inputMask() const;
    std::uint32_t outputMask() const;

    // stateCodes become 0, 1, ..., count - 1.
    void set_identity_codes(int count);

    // Stored fields and current names are compared; default-name lists are not stored.
    friend bool operator==(const GraphParams& a, const GraphParams& b);
};

// The number of state variables a conversion gives states coded 0, 1, 2, ...: the smallest n
// with 2^n >= stateCount, or stateCount itself below 2.
int default_state_var_count(int stateCount);

// The low count bits set (all 32 for a count of 32 or more).
std::uint32_t low_bits(int count);

// Fields 1 to 13 of a document of the given kind, after the common prefix.
void read_graph_params(ArchiveReader& in, DocKind kind, GraphParams& params);
void write_graph_params(ArchiveWriter& out, const GraphParams& params);

// The graph window's whole part of the file: the parameters, then the comments.
struct GraphWindowData {
    GraphParams params;
    std::vector<CComment> comments;
    friend bool operator==(const GraphWindowData&, const GraphWindowData&) = default;
};
void read_graph_window(ArchiveReader& in, DocKind kind, GraphWindowData& data);
void write_graph_window(ArchiveWriter& out, const GraphWindowData& data);

}  // namespace vrx
