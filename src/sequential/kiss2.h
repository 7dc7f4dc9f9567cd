#pragma once
// KISS2, the state-machine interchange format of the FSM benchmark sets and synthesis tools:
// a header (.i inputs, .o outputs, .p transitions, .s states, .r reset state) and one line per
// transition: input cube, present state, next state, output cube ('-' a don't care; a next
// state '*' or '-' is a don't care; a present state '*' stands for every state).
//
// Reading makes a Mealy state table whose first row is the reset state, the other rows in the
// order the file lists the present states. Machines of up to 5 inputs get the default column
// headings (each transition's cube is spread over the columns it covers); larger ones get
// entered headings: their cubes, split into disjoint cubes where they overlap. State names a
// table cannot hold are renamed (the originals kept in a comment line of the table, which
// export reads back). What a state table cannot hold is refused with a message saying why.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sequential/state_table.h"

namespace vrx {

class Prompter;

struct Kiss2Options {
    bool keepNames = false;  // refuse a state name a table cannot hold, in place of renaming it
};

struct StateRename {
    std::string original;  // as the file names the state
    std::string name;      // as the table names it
};

struct Kiss2Reading {
    std::optional<CState> table;
    std::string error;                 // why there is no table
    std::vector<StateRename> renamed;  // the states the table names otherwise than the file
};

Kiss2Reading ReadKiss2(std::string_view text, Kiss2Options options = {});

// The file as written, for readers that make something other than a state table of it.
struct Kiss2Transition {
    int line = 0;
    std::string input;    // n characters of 0, 1, -
    std::string present;  // a state name or "*"
    std::string next;     // a state name, "*" or "-"
    std::string output;   // m characters of 0, 1, -
};

inline constexpr int kMaxKiss2Outputs = 4096;

struct Kiss2File {
    int inputs = -1;
    int outputs = -1;
    int outputsLine = 0;  // where .o stands
    std::string reset;
    NameList inputNames;
    NameList outputNames;
    std::vector<Kiss2Transition> transitions;
};

// Reads the header and the transition lines; an error text on failure.
std::optional<std::string> ParseKiss2(std::string_view text, Kiss2File& file);
// "*" and "-" as a next state: the machine does not say.
bool is_dont_care_next(const std::string& name);
// The machine's states: the reset state first, then the present states in the order the file
// lists them, then states that are only ever entered.
NameList Kiss2States(const Kiss2File& file);

// The comment line that keeps the original state names: "{KISS2 names: NEW=ORIGINAL ...}".
inline constexpr std::string_view kKiss2NamesComment = "{KISS2 names:";

// Gives the names a state table cannot hold (1 to 5 letters or digits, not beginning with "00")
// the names "S1", "S2", ..., skipping names in use (also in another case, so no two rows read
// alike); valid names stay. The renamings in the order of the list.
std::vector<StateRename> RenameTableStates(NameList& states);

// The comment line keeping the original names of renamed states. An original the line cannot
// carry (empty, or with a blank or a brace) is left out: its state keeps the new name.
std::string StateNamesComment(const std::vector<StateRename>& renamed);

// That line of a table text, without its line end; empty when the text has none.
std::string Kiss2NamesLine(std::string_view tableText);

// The KISS2 text of the table (LF line ends), or none when the table's check failed (its
// message shown). Transitions that specify nothing are left out (a row that specifies nothing
// keeps its last one, so no state is lost); a Moore table writes its row output on each of the
// row's transitions. Rows renamed on reading get their original names back.
std::optional<std::string> WriteKiss2(CState& table, Prompter& prompter);

}  // namespace vrx
