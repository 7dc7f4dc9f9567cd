#pragma once
// State tables on the command line: the password and the nested dialogs answered from options.

#include <optional>
#include <string>

#include "app/state_table_document.h"
#include "app/vlx_document.h"
#include "sequential/dialog_host.h"
#include "sequential/state_table.h"
#include "sequential/table_storage.h"

namespace vrx::cli {

class Options;

// The password dialog answered once with --password; asked again (a wrong password), it cancels.
class CliPasswords final : public PasswordSource {
public:
    explicit CliPasswords(std::optional<std::string> password) : password_(std::move(password)) {}
    std::optional<std::string> enter_password() override;

private:
    std::optional<std::string> password_;
    bool asked_ = false;
};

// The nested dialogs: names from --names/--fnames/--svar-names, confirmed once; a dialog run
// again after its entries were refused is cancelled, since nothing here can change them.
class CliDialogHost final : public StateDialogHost {
public:
    explicit CliDialogHost(const Options& options) : options_(options) {}
    bool run_names(NamesDialogValues& values) override;
    bool run_headings(HeadingsDialogValues& values) override;
    bool run_state_var_names(StateVarNamesDialogValues& values) override;
    bool run_code_editor(CodeEditorValues& values) override;

private:
    bool first_run(int dialog);
    const Options& options_;
    int runs_[4] = {0, 0, 0, 0};
};

// The table of a state table document, unscrambled with --password when protected; none when
// the password was wrong or not given (its message shown). The caret stands at the end.
std::optional<CState> open_state_table(const VlxDocument& doc, const Options& options, Prompter& prompter);

}  // namespace vrx::cli
