#pragma once
// The modal dialogs that state-table routines open in the middle of their work (names,
// headings, state-variable names, the code editor of graphs). The window layer shows them;
// vrx-cli and tests answer from options or a script.
//
// Each run_ call shows the values, lets the user edit them and answers true on OK (the values
// then hold the entries) or false on Cancel. When the routine refuses an entry it shows its
// message and runs the same dialog again with the entries kept, which is how "the dialog stays
// open" looks from here. A host that cannot change its entries (vrx-cli) must answer Cancel
// when the same dialog is run again after a refusal.

#include <string>
#include <vector>

#include "input/input_lib.h"
#include "input/names.h"

namespace vrx {

inline constexpr int kMaxNameChars = 10;      // names and state-variable names dialogs
inline constexpr int kMaxPasswordChars = 10;  // the password dialog

// Names dialog: the variable and function names, already resized to the document's counts.
struct NamesDialogValues {
    NameList variables;
    NameList functions;
    int maxLength = kMaxNameChars;
};

// Headings dialog 122: one binary text per next-state column.
struct HeadingsDialogValues {
    std::vector<std::string> headings;
    int maxLength = 0;  // the number of input variables
};

// STATE VARIABLE NAMES dialog 121.
struct StateVarNamesDialogValues {
    NameList names;
    int maxLength = kMaxNameChars;
};

// Code editor of graphs and SM charts (dialog 131): one line per state.
struct CodeEditorValues {
    std::string text;
    Selection selection;
};

class StateDialogHost {
public:
    virtual ~StateDialogHost() = default;
    virtual bool run_names(NamesDialogValues& values) = 0;
    virtual bool run_headings(HeadingsDialogValues& values) = 0;
    virtual bool run_state_var_names(StateVarNamesDialogValues& values) = 0;
    virtual bool run_code_editor(CodeEditorValues& values) = 0;
};

}  // namespace vrx
