#pragma once
// The view payloads of the text input kinds Terms, Equations, Truth Table and PLA Table.
//
// Every payload type is a plug-in of the .vlx container (see vlx_payload.h) and provides:
//   static constexpr DocKind kind;         the kind code it is stored under
//   static constexpr bool text_window;     true: the container reads and writes the parameter
//                                          bytes and names before the payload; false: the
//                                          payload reads and writes everything after the
//                                          common prefix itself (graph windows)
//   static bool params_valid(const InputParams&);  text windows: may a file hold these?
//   void read(ArchiveReader&, VlxDocument&);       the frame part is already in the document
//   void write(ArchiveWriter&, const VlxDocument&) const;

#include <cstdint>
#include <string>

#include "app/archive.h"
#include "app/document_kind.h"
#include "input/input_params.h"
#include "input/table_language.h"

namespace vrx {

struct VlxDocument;

// Terms and Equations: the view's text (lines separated by "\r\n").
struct TermsPayload {
    static constexpr DocKind kind = DocKind::Terms;
    static constexpr bool text_window = true;
    static bool params_valid(const InputParams& params);
    void read(ArchiveReader& in, VlxDocument& doc);
    void write(ArchiveWriter& out, const VlxDocument& doc) const;

    std::string text;
    friend bool operator==(const TermsPayload&, const TermsPayload&) = default;
};

struct EquationsPayload {
    static constexpr DocKind kind = DocKind::Equations;
    static constexpr bool text_window = true;
    static bool params_valid(const InputParams& params);
    void read(ArchiveReader& in, VlxDocument& doc);
    void write(ArchiveWriter& out, const VlxDocument& doc) const;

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
    void read(ArchiveReader& in, const InputParams& params);
    void write(ArchiveWriter& out) const;
    friend bool operator==(const TableFields&, const TableFields&) = default;
};

struct TruthTablePayload : TableFields {
    static constexpr DocKind kind = DocKind::TruthTable;
    static constexpr bool text_window = true;
    static bool params_valid(const InputParams& params);
    void read(ArchiveReader& in, VlxDocument& doc);
    void write(ArchiveWriter& out, const VlxDocument&) const { TableFields::write(out); }
    friend bool operator==(const TruthTablePayload&, const TruthTablePayload&) = default;
};

struct PlaTablePayload : TableFields {
    static constexpr DocKind kind = DocKind::PlaTable;
    static constexpr bool text_window = true;
    static bool params_valid(const InputParams& params);
    void read(ArchiveReader& in, VlxDocument& doc);
    void write(ArchiveWriter& out, const VlxDocument&) const { TableFields::write(out); }
    friend bool operator==(const PlaTablePayload&, const PlaTablePayload&) = default;
};

}  // namespace vrx
