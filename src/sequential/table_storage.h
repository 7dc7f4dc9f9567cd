#pragma once
// Loading and storing a state table document, and the password steps around them: a table
// saved while the Control key is held is stored with a password and its text scrambled.

#include <optional>
#include <string>

#include "input/input_params.h"
#include "input/names.h"
#include "sequential/state_table.h"
#include "sequential/state_table_payload.h"

namespace vrx {

class Prompter;

// What a state table document holds after the container prefix.
struct StoredStateTable {
    InputParams params;  // functions = outputCount, variables = inputCount, format = assignmentOption
    NameList inputNames;   // only when the names code is not '0'
    NameList outputNames;
    StateTablePayload payload;
    friend bool operator==(const StoredStateTable&, const StoredStateTable&) = default;
};

// The password dialog (102, "Enter Password:", at most 10 characters): the entry, or none on
// Cancel. Implementations must not keep or log what was entered.
class PasswordSource {
public:
    virtual ~PasswordSource() = default;
    virtual std::optional<std::string> enter_password() = 0;
};

// Loading: the table as stored. A protected table's text is left scrambled (and unformatted).
CState LoadStateTable(const StoredStateTable& stored);

// Storing: the fields as they are; the text is written as it is and, for an unprotected
// table, formatted afterwards.
StoredStateTable StoreStateTable(CState& table);

// Opening a document: a protected table asks for its password until it is right (Retry) or
// the user gives up (none). As the solution of a checker it is unscrambled without asking.
std::optional<CState> OpenStateTable(const StoredStateTable& stored, bool asSolution, PasswordSource& passwords,
                                     Prompter& prompter);

struct SavedStateTable {
    StoredStateTable stored;
    bool textModified = false;  // a protected table is marked modified after the save
};
// Save and Save As: the table is protected when the Control key is down. A protected table
// asks for the password (Cancel gives up the save: none) and is stored with the password and
// text scrambled; the window keeps its plain text.
std::optional<SavedStateTable> SaveStateTable(CState& table, bool controlDown, PasswordSource& passwords);

}  // namespace vrx
