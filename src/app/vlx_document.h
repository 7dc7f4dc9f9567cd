#pragma once
// A .vlx input document as it is stored: the common prefix (kind, version, owner text), the
// text window's parameter bytes and names, and the view's payload. The kind is the payload's.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/vlx_payload.h"
#include "input/input_params.h"
#include "storage/document_kind.h"

namespace vrx {

class Prompter;

inline constexpr std::string_view kNewOwnerText = "Unknown Name";
inline constexpr std::string_view kAutomaticModeTerminated = "Automatic Mode has been terminated.";

// The names stored with a document whose names code is not '0'; empty otherwise (a window
// then takes the default names for its counts).
struct VlxNames {
    std::vector<std::string> inputs;
    std::vector<std::string> functions;
    friend bool operator==(const VlxNames&, const VlxNames&) = default;
};

struct VlxDocument {
    std::uint16_t versionCode = 0;  // a read document keeps the stored value
    std::string ownerText{kNewOwnerText};
    InputParams params;
    VlxNames names;
    VlxPayload payload;

    DocKind kind() const;
    friend bool operator==(const VlxDocument&, const VlxDocument&) = default;
};

// The program's version code (0x0105), which every written document carries.
std::uint16_t program_version_code();

// A new document of the kind, as the New step makes it: the program's version code, the owner
// text "Unknown Name", default parameters and an empty payload. None for a kind without a
// payload plug-in.
std::optional<VlxDocument> new_vlx_document(DocKind kind);

struct VlxReadResult {
    std::optional<VlxDocument> document;
    std::string error;  // the message to show when there is no document
};

// Reads a whole .vlx file. A truncated or damaged file gives a message and no document.
VlxReadResult read_vlx(std::string_view bytes);

struct VlxWriteResult {
    std::optional<std::string> bytes;
    std::string error;
};

// The file bytes of the document. The version written is always the program's; a truth table
// in automatic entry mode is written with binary format ('1').
VlxWriteResult write_vlx(const VlxDocument& doc);

// The save step of a truth table in automatic entry mode: shows "Automatic Mode has been
// terminated." and switches the document to binary entry. Other documents are unchanged.
void end_automatic_mode_for_save(VlxDocument& doc, Prompter& prompter);

// The view's text of the document, or none for a kind without a text body.
std::string* body_text(VlxDocument& doc);
const std::string* body_text(const VlxDocument& doc);

}  // namespace vrx
