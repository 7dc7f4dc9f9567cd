#pragma once
// The payloads of the text input kinds Terms, Equations, Truth Table and PLA Table: what each
// view stores after the parameter bytes and names of its .vlx document. Each is a payload
// plug-in of the container (the members are listed in app/vlx_payload.h).

#include <cstdint>
#include <string>

#include "input/input_params.h"
#include "input/table_language.h"
#include "storage/archive.h"
#include "storage/document_kind.h"

namespace vrx {

// Terms and Equations: the view's text (lines separated by "\r\n").
struct TermsPayload {
    static constexpr DocKind kind = DocKind::Terms;
    static constexpr bool text_window = true;
    static bool params_valid(const InputParams& params);
    void read(ArchiveReader& in, const InputParams& params);
    void write(ArchiveWriter& out) const;

    std::string text;
    friend bool operator==(const TermsPayload&, const TermsPayload&) = default;
};

struct EquationsPayload {
    static constexpr DocKind kind = DocKind::Equations;
    static constexpr bool text_window = true;
    static bool params_valid(const InputParams& params);
    void read(ArchiveReader& in, const InputParams& params);
    void write(ArchiveWriter& out) const;

    std::string text;
    friend bool operator==(const EquationsPayload&, const EquationsPayload&) = default;
};

// The fields a truth or PLA table view stores before its text.
struct TableFields {
    char output_format = format_code::Binary;             // '0' to '3'
    char remaining_rows = remaining_rows::ZeroTerms;  // '0' to '2'
    std::uint16_t state_vars = 0;                          // k: leading state-variable inputs/outputs
    std::string text;

    // k must fit the document's counts: the first k inputs and outputs are state bits.
    // Both table kinds read and write these fields only.
    void read(ArchiveReader& in, const InputParams& params);
    void write(ArchiveWriter& out) const;
    friend bool operator==(const TableFields&, const TableFields&) = default;
};

struct TruthTablePayload : TableFields {
    static constexpr DocKind kind = DocKind::TruthTable;
    static constexpr bool text_window = true;
    static bool params_valid(const InputParams& params);
    friend bool operator==(const TruthTablePayload&, const TruthTablePayload&) = default;
};

struct PlaTablePayload : TableFields {
    static constexpr DocKind kind = DocKind::PlaTable;
    static constexpr bool text_window = true;
    static bool params_valid(const InputParams& params);
    friend bool operator==(const PlaTablePayload&, const PlaTablePayload&) = default;
};

}  // namespace vrx
