#include "app/vrx_doc.h"

#include <filesystem>

#include "app/file_io.h"
#include "base/prompter.h"

namespace vrx {

namespace {
const std::string kNoOwner;
}  // namespace

std::optional<CVrxDoc> CVrxDoc::new_document(DocKind kind) {
    if (kind == DocKind::Input) return std::nullopt;  // a file filter, never a document
    if (!is_input_kind(kind)) return CVrxDoc(kind, std::string());
    std::optional<VlxDocument> doc = new_vlx_document(kind);
    if (!doc) return std::nullopt;
    return CVrxDoc(kind, std::move(*doc));
}

std::uint16_t CVrxDoc::versionCode() const {
    const VlxDocument* doc = input();
    return doc ? doc->versionCode : program_version_code();
}

const std::string& CVrxDoc::ownerText() const {
    const VlxDocument* doc = input();
    return doc ? doc->ownerText : kNoOwner;
}

std::string* CVrxDoc::text() {
    if (VlxDocument* doc = input()) return body_text(*doc);
    return &std::get<std::string>(content_);
}

const std::string* CVrxDoc::text() const {
    if (const VlxDocument* doc = input()) return body_text(*doc);
    return &std::get<std::string>(content_);
}

bool CVrxDoc::load(std::string_view bytes, bool open_text, std::string& error) {
    if (!stored_as_container() || open_text) {
        std::string* body = text();
        if (!body) {
            error = std::string(kind_name(kind_)) + " documents have no text to read a file into.";
            return false;
        }
        body->assign(bytes);
        return true;
    }
    VlxReadResult read = read_vlx(bytes);
    if (!read.document) {
        error = read.error;
        return false;
    }
    if (read.document->kind() != kind_) {
        error = "The file holds a document of kind " + std::string(kind_name(read.document->kind())) + ", not " +
                std::string(kind_name(kind_)) + ".";
        return false;
    }
    content_ = std::move(*read.document);
    modified_ = false;
    return true;
}

std::optional<std::string> CVrxDoc::store(std::string& error) const {
    if (const VlxDocument* doc = input()) {
        VlxWriteResult written = write_vlx(*doc);
        if (!written.bytes) error = written.error;
        return written.bytes;
    }
    return std::get<std::string>(content_);
}

void CVrxDoc::take_path(const std::string& path) {
    path_ = path;
    title_ = std::filesystem::path(path).filename().string();
}

bool CVrxDoc::OnOpenDocument(const std::string& path, Prompter& prompter, bool open_text) {
    FileReadResult file = read_whole_file(path);
    std::string error = file.error;
    if (!file.bytes || !load(*file.bytes, open_text, error)) {
        prompter.show(error, Icon::Warning);
        return false;
    }
    if (!open_text) take_path(path);  // Open Text leaves the window untitled
    return true;
}

bool CVrxDoc::OnSaveDocument(const std::string& path, Prompter& prompter) {
    if (VlxDocument* doc = input()) end_automatic_mode_for_save(*doc, prompter);
    std::string error;
    std::optional<std::string> bytes = store(error);
    SaveResult saved = bytes ? save_file_atomically(path, *bytes) : SaveResult{false, error};
    if (!saved.ok) {
        prompter.show(saved.error, Icon::Warning);
        return false;
    }
    take_path(path);
    modified_ = false;
    return true;
}

std::optional<OpenedDocument> open_document_file(const std::string& path, const OpenContext& context,
                                                 Prompter& prompter) {
    OpenDecision decision = decide_open_path(path, context);
    if (decision.action == OpenAction::Refuse) prompter.show(decision.message, Icon::Warning);
    if (decision.action != OpenAction::OpenDocument) return std::nullopt;
    std::optional<CVrxDoc> doc = CVrxDoc::new_document(decision.kind);
    if (!doc) {
        prompter.show(std::string(kind_name(decision.kind)) + " documents cannot be opened by this version.",
                      Icon::Warning);
        return std::nullopt;
    }
    if (!doc->OnOpenDocument(path, prompter)) return std::nullopt;
    return OpenedDocument{std::move(*doc), decision.jedec_result};
}

}  // namespace vrx
