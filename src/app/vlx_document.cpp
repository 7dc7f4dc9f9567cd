#include "app/vlx_document.h"

#include <type_traits>
#include <utility>

#include "base/messages.h"
#include "base/prompter.h"
#include "base/version.h"
#include "storage/archive.h"

namespace vrx {

namespace {

constexpr std::string_view kDamaged = "The file could not be opened: it is damaged or incomplete.\n";

// Puts the plug-in stored under the kind into the payload; false when no plug-in is.
template <std::size_t I = 0>
bool emplace_payload(DocKind kind, VlxPayload& payload) {
    if constexpr (I < std::variant_size_v<VlxPayload>) {
        if (std::variant_alternative_t<I, VlxPayload>::kind == kind) {
            payload.emplace<I>();
            return true;
        }
        return emplace_payload<I + 1>(kind, payload);
    } else {
        return false;
    }
}

template <class Payload>
constexpr bool is_text_window(const Payload&) {
    return Payload::text_window;
}

bool text_window(const VlxPayload& payload) {
    return std::visit([](const auto& p) { return is_text_window(p); }, payload);
}

bool params_valid(const VlxPayload& payload, const InputParams& params) {
    return std::visit([&](const auto& p) { return std::decay_t<decltype(p)>::params_valid(params); }, payload);
}

// The parameter bytes and names of a text input window.
void read_text_window(ArchiveReader& in, VlxDocument& doc) {
    doc.params.functions = in.u8("number of functions");
    doc.params.variables = in.u8("number of variables");
    doc.params.format = in.byte_char("format code");
    doc.params.names = in.byte_char("names code");
    if (!in.ok()) return;
    if (!params_valid(doc.payload, doc.params)) {
        in.fail("Its parameters (" + std::to_string(doc.params.variables) + " variables, " +
                std::to_string(doc.params.functions) + " functions, format '" + doc.params.format +
                "', names '" + doc.params.names + "') are not possible for a " +
                std::string(kind_name(doc.kind())) + " document.");
        return;
    }
    if (doc.params.names != names_code::Default) {
        doc.names.inputs = in.text_list("input variable names");
        doc.names.functions = in.text_list("function names");
    }
}

void write_text_window(ArchiveWriter& out, const VlxDocument& doc) {
    InputParams params = doc.params;
    // A truth table leaves automatic entry mode when it is saved.
    if (doc.kind() == DocKind::TruthTable && params.format == format_code::StraightBinary)
        params.format = format_code::Binary;
    out.u8(params.functions);
    out.u8(params.variables);
    out.byte_char(params.format);
    out.byte_char(params.names);
    if (params.names != names_code::Default) {
        out.text_list(doc.names.inputs);
        out.text_list(doc.names.functions);
    }
}

}  // namespace

DocKind VlxDocument::kind() const {
    return std::visit([](const auto& p) { return std::decay_t<decltype(p)>::kind; }, payload);
}

std::uint16_t program_version_code() { return version_code(message_text(msg::Version)); }

std::optional<VlxDocument> new_vlx_document(DocKind kind) {
    VlxDocument doc;
    if (!emplace_payload(kind, doc.payload)) return std::nullopt;
    doc.versionCode = program_version_code();
    switch (kind) {
        case DocKind::TruthTable: doc.params.format = format_code::StraightBinary; break;
        case DocKind::PlaTable: doc.params.format = format_code::Binary; break;
        default: break;
    }
    return doc;
}

VlxReadResult read_vlx(std::string_view bytes) {
    ArchiveReader in(bytes);
    std::uint16_t code = in.u16("kind code");
    VlxDocument doc;
    if (!in.ok()) return {std::nullopt, std::string(kDamaged) + in.error()};
    std::optional<DocKind> kind = input_kind_from_code(code);
    if (!kind) return {std::nullopt, "The file is not a Vorlix input document (kind code " + std::to_string(code) + ")."};
    if (!emplace_payload(*kind, doc.payload))
        return {std::nullopt, std::string(kind_name(*kind)) + " documents cannot be opened by this version."};

    doc.versionCode = in.u16("version code");
    doc.ownerText = in.text("owner text");
    if (text_window(doc.payload)) read_text_window(in, doc);
    if (in.ok()) std::visit([&](auto& p) { p.read(in, doc.params); }, doc.payload);
    if (!in.ok()) return {std::nullopt, std::string(kDamaged) + in.error()};
    return {std::move(doc), {}};
}

VlxWriteResult write_vlx(const VlxDocument& doc) {
    ArchiveWriter out;
    out.u16(kind_code(doc.kind()));
    out.u16(program_version_code());
    out.text(doc.ownerText);
    if (text_window(doc.payload)) write_text_window(out, doc);
    std::visit([&](const auto& p) { p.write(out); }, doc.payload);
    if (!out.ok()) return {std::nullopt, "The document is too large to be saved."};
    return {out.take(), {}};
}

void end_automatic_mode_for_save(VlxDocument& doc, Prompter& prompter) {
    if (doc.kind() != DocKind::TruthTable || doc.params.format != format_code::StraightBinary) return;
    prompter.show(std::string(kAutomaticModeTerminated));
    doc.params.format = format_code::Binary;
}

std::string* body_text(VlxDocument& doc) {
    return const_cast<std::string*>(body_text(std::as_const(doc)));
}

const std::string* body_text(const VlxDocument& doc) {
    return std::visit(
        [](const auto& p) -> const std::string* {
            if constexpr (requires { p.text; }) return &p.text;
            else return nullptr;
        },
        doc.payload);
}

}  // namespace vrx
