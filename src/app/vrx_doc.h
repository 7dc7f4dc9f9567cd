#pragma once
// The document of every window: how its file is read and written. Input kinds are stored as
// .vlx containers; output, JEDEC result and text documents, and the body of an input document
// opened with Open Text, as plain bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "app/open_rules.h"
#include "app/vlx_document.h"
#include "storage/document_kind.h"

namespace vrx {

class Prompter;

class CVrxDoc {
public:
    // OnNewDocument: an untitled document of the kind; input kinds take the program's version
    // code and the owner text "Unknown Name". None for an input kind that cannot be stored yet.
    static std::optional<CVrxDoc> new_document(DocKind kind);

    DocKind kind() const { return kind_; }
    bool stored_as_container() const { return std::holds_alternative<VlxDocument>(content_); }

    std::uint16_t versionCode() const;
    const std::string& ownerText() const;

    // The input document (input kinds only).
    VlxDocument* input() { return std::get_if<VlxDocument>(&content_); }
    const VlxDocument* input() const { return std::get_if<VlxDocument>(&content_); }

    // The view's text: the whole text of a plain document, the body of an input document
    // (none for a kind without a text body).
    std::string* text();
    const std::string* text() const;

    const std::string& path() const { return path_; }
    const std::string& title() const { return title_; }
    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified = true) { modified_ = modified; }

    // Serialize, loading: replaces the content by the file's bytes. With open_text the bytes
    // become the body text of an input document. False, with the reason, when the bytes are
    // not a document of this kind; the content is then unchanged.
    bool load(std::string_view bytes, bool open_text, std::string& error);

    // Serialize, storing: the file's bytes, or none with the reason.
    std::optional<std::string> store(std::string& error) const;

    // Reads the file at path (see load); a failure is shown through the prompter.
    bool OnOpenDocument(const std::string& path, Prompter& prompter, bool open_text = false);

    // Saves to path without risking the old file; a truth table in automatic entry mode
    // leaves that mode first (with its message). A failure is shown through the prompter.
    bool OnSaveDocument(const std::string& path, Prompter& prompter);

private:
    CVrxDoc(DocKind kind, std::variant<VlxDocument, std::string> content) : kind_(kind), content_(std::move(content)) {}
    void take_path(const std::string& path);

    DocKind kind_;
    std::variant<VlxDocument, std::string> content_;  // input document or plain text
    std::string path_;
    std::string title_;
    bool modified_ = false;
};

struct OpenedDocument {
    CVrxDoc document;
    bool jedec_result = false;  // the caller makes it the current JEDEC result
};

// Open document file: dispatches the path by its extension and kind code and reads the
// document. None when nothing opens; the reason, if any, was shown through the prompter.
std::optional<OpenedDocument> open_document_file(const std::string& path, const OpenContext& context,
                                                 Prompter& prompter);

}  // namespace vrx
