#pragma once
// The document kinds: their codes (also the first two bytes of a .vlx file), names and
// file extensions. This one enum names the kinds everywhere, from the simplifier, which asks
// what kind of document it reads, up to the windows.

#include <cstdint>
#include <optional>
#include <string_view>

namespace vrx {

enum class DocKind : std::uint16_t {
    Terms = 1,
    Equations = 2,
    TruthTable = 3,
    PlaTable = 4,
    StateTable = 5,
    StateGraph = 6,
    SmChart = 7,
    KMap = 8,
    Input = 21,   // file filter only
    Output = 22,
    Text = 23,
    Jedec = 24,
};

constexpr std::uint16_t kind_code(DocKind kind) { return static_cast<std::uint16_t>(kind); }

// The eight kinds that are stored as .vlx documents.
constexpr bool is_input_kind(DocKind kind) { return kind_code(kind) >= 1 && kind_code(kind) <= 8; }

// Kinds shown in a text input window (parameter bytes and names before the payload).
constexpr bool is_text_input_kind(DocKind kind) { return kind_code(kind) >= 1 && kind_code(kind) <= 5; }

// The input kind with this code, or none.
std::optional<DocKind> input_kind_from_code(std::uint16_t code);

// The kind's new-file name ("Terms", "Truth Table", ...), used to look kinds up by name.
std::string_view kind_name(DocKind kind);

// The input kind whose new-file name equals the text exactly, or none.
std::optional<DocKind> find_kind(std::string_view name);

// The kind's file extension with its period (".vlx", ".out", ".txt").
std::string_view kind_extension(DocKind kind);

// The filter text of the kind's Open dialog entry ("Terms (*.vlx)", ...).
std::string_view kind_filter(DocKind kind);

}  // namespace vrx
