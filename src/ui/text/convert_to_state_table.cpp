// Convert to State Table of a PLA Table window made from a state machine: the table's first
// inputs and outputs are its state variables.

#include "app/vrx_doc.h"
#include "base/prompter.h"
#include "input/input_lib.h"
#include "sequential/table_from_pla.h"
#include "ui/shell/command_ids.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/platform_messages.h"
#include "ui/shell/text_convert.h"
#include "ui/shell/vrx_app.h"
#include "ui/shell/wait_cursor.h"
#include "ui/text/cin.h"
#include "ui/text/input_views.h"

namespace vrx {

namespace {

void convert_to_state_table(Cin& window, const std::string& text, const TableSettings& settings) {
    CVrxApp& app = window.app();
    Prompter& prompter = app.prompter();
    std::optional<CState> table;
    {
        WaitCursor wait;
        table = ConvertPlaToStateTable(split_lines(text), window.params(), settings, window.names(), prompter);
    }
    if (!table) return;
    // A converted window joins its source's group.
    Cin* made = app.create_state_table_window(std::move(*table), window.group_colour(), app.next_untitled_title(DocKind::StateTable));
    if (!made) {
        prompter.show(kFailedToCreate);
        return;
    }
    made->body()->set_edit_modified(true);
    app.add_document_window(made);
}

}  // namespace

std::optional<bool> CTruth::command_enabled(int id) const {
    if (id != cmd::ConvertToStateTable) return std::nullopt;
    return table_.state_variables > 0 && has_text();
}

bool CTruth::run_command(int id) {
    if (id != cmd::ConvertToStateTable) return false;
    convert_to_state_table(window_, document_bytes(toPlainText()), table_);
    return true;
}

void CTruth::add_menu_commands(std::set<int>& commands) const {
    commands.insert(cmd::ConvertToStateTable);  // disabled unless the table holds a state machine
}

}  // namespace vrx
