#include "cli/solution_file.h"

#include "app/open_rules.h"
#include "app/solution_file.h"
#include "app/state_table_document.h"
#include "app/vrx_doc.h"
#include "cli/cli.h"
#include "cli/document_source.h"
#include "cli/input_file.h"
#include "sequential/table_storage.h"

namespace vrx::cli {

namespace {

struct NoPasswords final : PasswordSource {
    std::optional<std::string> enter_password() override { return std::nullopt; }
};

}  // namespace

std::optional<OpenedSolution> CommandLineSolution::OpenSolutionFile(Prompter& prompter) {
    if (is_vlx_path(path_)) {
        if (auto reason = unreadable_reason(path_)) {
            error = *reason;
            return std::nullopt;
        }
        return open_solution_file(path_, prompter);
    }
    LoadResult loaded = load_document(path_, options_, prompter);
    if (!loaded.document) {
        error = loaded.status == kUsage ? loaded.error : std::string();
        return std::nullopt;
    }
    std::optional<VlxDocument> doc = std::move(loaded.document);
    if (doc->kind() != DocKind::StateTable) {
        prompter.show(std::string(kSolutionMustBeStateTable));
        return std::nullopt;
    }
    NoPasswords passwords;
    std::optional<CState> table = OpenStateTable(stored_state_table(*doc), /*asSolution=*/true, passwords, prompter);
    if (!table) return std::nullopt;
    return OpenedSolution{std::move(*table), path_ == "-" ? std::string() : path_};
}

}  // namespace vrx::cli
