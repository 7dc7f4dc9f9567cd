#include "app/solution_file.h"

#include "app/open_rules.h"
#include "app/state_table_document.h"
#include "app/vrx_doc.h"
#include "base/prompter.h"
#include "sequential/table_storage.h"

namespace vrx {

namespace {

struct NoPasswords final : PasswordSource {
    std::optional<std::string> enter_password() override { return std::nullopt; }
};

}  // namespace

std::optional<OpenedSolution> open_solution_file(const std::string& path, Prompter& prompter) {
    OpenContext context;
    context.solution_open_in_progress = true;
    std::optional<OpenedDocument> opened = open_document_file(path, context, prompter);
    if (!opened) return std::nullopt;
    const VlxDocument* doc = opened->document.input();
    if (!doc || doc->kind() != DocKind::StateTable) {
        prompter.show(std::string(kSolutionMustBeStateTable));
        return std::nullopt;
    }
    NoPasswords passwords;
    std::optional<CState> table = OpenStateTable(stored_state_table(*doc), /*asSolution=*/true, passwords, prompter);
    if (!table) return std::nullopt;
    return OpenedSolution{std::move(*table), path};
}

}  // namespace vrx
