#include "storage/document_kind.h"

#include <array>

namespace vrx {

namespace {

struct KindEntry {
    DocKind kind;
    std::string_view name;
    std::string_view filter;
    std::string_view extension;
};

constexpr std::array<KindEntry, 12> kKinds{{
    {DocKind::Terms, "Terms", "Terms (*.vlx)", ".vlx"},
    {DocKind::Equations, "Equations", "Equations (*.vlx)", ".vlx"},
    {DocKind::TruthTable, "Truth Table", "Truth Table (*.vlx)", ".vlx"},
    {DocKind::PlaTable, "PLA Table", "PLA Table (*.vlx)", ".vlx"},
    {DocKind::StateTable, "State Table", "State Table (*.vlx)", ".vlx"},
    {DocKind::StateGraph, "State Graph", "State Graph (*.vlx)", ".vlx"},
    {DocKind::SmChart, "SM Chart", "SM Chart (*.vlx)", ".vlx"},
    {DocKind::KMap, "KMAP", "KMAP (*.vlx)", ".vlx"},
    {DocKind::Input, "Input", "Vorlix Input (*.vlx)", ".vlx"},
    {DocKind::Output, "Output", "Vorlix Output (*.out)", ".out"},
    {DocKind::Text, "Text", "Text (*.txt)", ".txt"},
    {DocKind::Jedec, "Jedec", "Vorlix Jedec (*.out)", ".out"},
}};

const KindEntry& entry(DocKind kind) {
    for (const auto& e : kKinds)
        if (e.kind == kind) return e;
    return kKinds.front();  // unreachable: every enumerator has an entry
}

}  // namespace

std::optional<DocKind> input_kind_from_code(std::uint16_t code) {
    if (code < 1 || code > 8) return std::nullopt;
    return static_cast<DocKind>(code);
}

std::string_view kind_name(DocKind kind) { return entry(kind).name; }
std::string_view kind_filter(DocKind kind) { return entry(kind).filter; }
std::string_view kind_extension(DocKind kind) { return entry(kind).extension; }

std::optional<DocKind> find_kind(std::string_view name) {
    for (const auto& e : kKinds)
        if (is_input_kind(e.kind) && e.name == name) return e.kind;
    return std::nullopt;
}

}  // namespace vrx
