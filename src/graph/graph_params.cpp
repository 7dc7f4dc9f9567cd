/*
 * Creates, compares, loads and saves the parameters of drawn documents. Reader and writer must
 * keep the same field order and the same conditions on kind and mode codes, because a field
 * skipped on one side shifts everything after it. Load errors are kept in the archive reader and
 * not returned, so a caller tests in.ok() before using the result, as read_graph_window does
 * before it goes on to the comments.
 */
#include "graph/graph_params.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "sequential/state_table.h"

namespace vrx {

namespace {

// Codes are stored as digit characters, so the test is on '0' up to last and not on the numbers 0
// up.
bool in_code_range(char c, char last) { return c >= '0' && c <= last; }

NameStyle name_style(DocKind kind) { return kind == DocKind::KMap ? NameStyle::KarnaughMap : NameStyle::Numbered; }

std::string graph_noun(DocKind kind) {
    switch (kind) {
        case DocKind::SmChart: return "SM chart";
        case DocKind::KMap: return "Karnaugh map";
        default: return "state graph";
    }
}

// A stored name list must name exactly the document's variables.
NameList read_names(ArchiveReader& in, std::string_view what, std::size_t count, DocKind kind) {
    // A mismatch marks the reader as failed but the list is still returned, so the caller must
    // look at in.ok(). Three names for four inputs are refused.
    NameList list = in.text_list(what);
    if (in.ok() && list.size() != count)
        in.fail("The " + graph_noun(kind) + " stores " + std::to_string(list.size()) + " " + std::string(what) +
                " for " + std::to_string(count) + " variables.");
    return list;
}

}  // namespace

// A Karnaugh map gets one output whatever outputCount says. The names are built last because they
// take their sizes from the stored counts. Both counts must fit in 8 bits.
GraphParams GraphParams::ForNewDocument(DocKind kind, int inputCount, int outputCount) {
    GraphParams p;
    p.kind = kind;
    p.inputCount = static_cast<std::uint8_t>(inputCount);
    p.outputCount = static_cast<std::uint8_t>(kind == DocKind::KMap ? 1 : outputCount);
    p.names = CNames(p.inputCount, p.outputCount, 0, name_style(kind));
    return p;
}

// Five states need 3 variables, since 4 < 5 <= 8, and 256 need 8. A single state gets 1, where the
// power of two alone would give 0. The 64-bit shift keeps the loop from overflowing for very large
// counts.
int default_state_var_count(int stateCount) {
    if (stateCount < 2) return std::max(stateCount, 0);
    int n = 0;
    while ((std::int64_t{1} << n) < stateCount) ++n;
    return n;
}

std::uint32_t low_bits(int count) {
    // Shifting a 32-bit value by 32 is undefined, so this case is answered apart. A count of 3
    // gives 7, binary 111.
    if (count >= 32) return 0xFFFFFFFFu;
    if (count <= 0) return 0;
    return (std::uint32_t{1} << count) - 1;
}

std::uint32_t GraphParams::inputMask() const { return low_bits(inputCount); }
std::uint32_t GraphParams::outputMask() const { return low_bits(outputCount); }

void GraphParams::set_identity_codes(int count) {
    stateCodes.clear();
    for (int i = 0; i < count; ++i) stateCodes.push_back(static_cast<std::uint16_t>(i));
}

bool operator==(const GraphParams& a, const GraphParams& b) {
    auto fields = [](const GraphParams& p) {
        return std::tie(p.kind, p.outputCount, p.inputCount, p.assignmentOption, p.namesMode, p.machineType,
                        p.labelFormat, p.defaultStateNames, p.stateVarNamesMode, p.defaultAssignment, p.stateVarCount,
                        p.stateCodes);
    };
    // The lists are compared whatever the name modes are, so two documents that both use default
    // names still differ if their lists do.
    for (int which : {names_list::Variables, names_list::Functions, names_list::StateVariables})
        if (a.names.names(which) != b.names.names(which)) return false;
    return fields(a) == fields(b);
}

// Starts from fresh parameters, so fields that a Karnaugh map does not store keep their defaults,
// which also pass the range test below.
void read_graph_params(ArchiveReader& in, DocKind kind, GraphParams& p) {
    p = GraphParams{};
    p.kind = kind;
    const bool machine = p.storesMachine();
    p.outputCount = machine ? in.u8("number of outputs") : 1;
    p.inputCount = in.u8("number of inputs");
    p.namesMode = in.byte_char("names code");
    if (machine) {
        p.labelFormat = in.byte_char("label format");
        p.machineType = in.byte_char("machine type");
        p.defaultStateNames = in.u32("default state names flag");
        p.stateVarCount = in.u16("number of state variables");
        p.defaultAssignment = in.byte_char("assignment routine");
        p.stateVarNamesMode = in.byte_char("state-variable names code");
        p.assignmentOption = in.byte_char("state code format");
    }
    if (!in.ok()) return;
    // This has to come before the names are built and read, because both rely on the counts. The
    // upper bound on each code is the last value its field may take.
    if (p.inputCount < 1 || p.inputCount > kMaxGraphVariables || p.outputCount < 1 ||
        p.outputCount > kMaxGraphVariables || !in_code_range(p.namesMode, '1') ||
        !in_code_range(p.labelFormat, '1') || !in_code_range(p.machineType, '1') ||
        p.stateVarCount > kMaxStateVariables || !in_code_range(p.defaultAssignment, '2') ||
        !in_code_range(p.stateVarNamesMode, '2') || !in_code_range(p.assignmentOption, '3')) {
        in.fail("The " + graph_noun(kind) + "'s parameters are not possible.");
        return;
    }

    p.names = CNames(p.inputCount, p.outputCount, 0, name_style(kind));
    if (p.namesMode == '1') {
        p.names.set_names(names_list::Variables, read_names(in, "input names", p.inputCount, kind));
        p.names.set_names(names_list::Functions, read_names(in, "output names", p.outputCount, kind));
    }
    if (!machine) return;
    if (p.stateVarNamesMode != '0') {
        NameList stateNames = in.text_list("state-variable names");
        // Only the upper limit is tested here; the list is not matched against stateVarCount.
        if (in.ok() && stateNames.size() > kMaxStateVariables)
            in.fail("The " + graph_noun(kind) + " has too many state-variable names.");
        p.names.set_names(names_list::StateVariables, stateNames);
    }
    if (p.defaultAssignment != '1') {
        // The 2 is the size in bytes of one stored code, which lets the reader refuse a count that
        // the rest of the file cannot hold. The limit of 256 states is a second, separate bound.
        const std::uint32_t n = in.count("number of state codes", 2);
        if (in.ok() && n > kMaxGraphStates) {
            in.fail("The " + graph_noun(kind) + " stores more state codes than it can have states.");
            return;
        }
        for (std::uint32_t i = 0; i < n && in.ok(); ++i) p.stateCodes.push_back(in.u16("state code"));
    }
}

void write_graph_params(ArchiveWriter& out, const GraphParams& p) {
    const bool machine = p.storesMachine();
    if (machine) out.u8(p.outputCount);
    out.u8(p.inputCount);
    out.byte_char(p.namesMode);
    if (machine) {
        out.byte_char(p.labelFormat);
        out.byte_char(p.machineType);
        out.u32(p.defaultStateNames);
        out.u16(p.stateVarCount);
        out.byte_char(p.defaultAssignment);
        out.byte_char(p.stateVarNamesMode);
        out.byte_char(p.assignmentOption);
    }
    // read_names refuses a list whose length differs from the count, so the lists are brought to
    // size on a copy and p stays unchanged.
    if (p.namesMode == '1') {
        // Exactly one name per variable, as a reader expects; missing names take their defaults.
        CNames names = p.names;
        names.resize_names(names_list::Variables, p.inputCount);
        names.resize_names(names_list::Functions, p.outputCount);
        out.text_list(names.names(names_list::Variables));
        out.text_list(names.names(names_list::Functions));
    }
    if (!machine) return;
    if (p.stateVarNamesMode != '0') out.text_list(p.names.names(names_list::StateVariables));
    if (p.defaultAssignment != '1') {
        out.count(p.stateCodes.size());
        for (std::uint16_t code : p.stateCodes) out.u16(code);
    }
}

void read_graph_window(ArchiveReader& in, DocKind kind, GraphWindowData& data) {
    read_graph_params(in, kind, data.params);
    // Cleared even when the parameters failed to load, so no comments of an earlier document
    // remain in data.
    data.comments.clear();
    if (in.ok()) read_comments(in, data.comments);
}

void write_graph_window(ArchiveWriter& out, const GraphWindowData& data) {
    write_graph_params(out, data.params);
    write_comments(out, data.comments);
}

}  // namespace vrx
