#pragma once
// Small builders for state table tests.

#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sequential/dialog_host.h"
#include "sequential/state_table.h"

namespace vrx::test {

// The whole content of a test data file.
inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Machine {
    int columns = 2;
    int inputs = 1;
    int outputs = 1;
    int nameLength = 2;
    bool moore = false;
};

inline CState make_table(const std::string& text, Machine m = {}) {
    StateTableParams p;
    p.columnCount = static_cast<std::uint8_t>(m.columns);
    p.inputCount = static_cast<std::uint8_t>(m.inputs);
    p.outputCount = static_cast<std::uint8_t>(m.outputs);
    p.nameLength = static_cast<std::uint8_t>(m.nameLength);
    p.machineType = m.moore ? machine_type::Moore : machine_type::Mealy;
    CState table(p);
    table.SetDefaultHeadings(m.columns, m.inputs);
    table.text = text;
    return table;
}

// Columns 0-, 1-, -0, -1 that overlap, as Convert to State Table makes them: A speaks in the
// first two, B in the last two, and A and B differ on input 01.
inline CState overlapping_table() {
    CState table = make_table("A\tB\tA\t-\t-\t1\t0\t-\t-\r\nB\t-\t-\tA\tB\t-\t-\t1\t0\r\n",
                              Machine{4, 2, 1, 1, false});
    table.params.headingMode = heading_mode::Entered;
    table.headingValues = {0b01, 0b11, 0b10, 0b11};
    table.headingMasks = {0b10, 0b10, 0b01, 0b01};
    return table;
}

// Answers each dialog from a queue of entries (an empty queue answers Cancel) and records
// what each dialog was shown with.
class ScriptedHost final : public StateDialogHost {
public:
    bool run_names(NamesDialogValues& v) override { return take(names, seenNames, v); }
    bool run_headings(HeadingsDialogValues& v) override { return take(headings, seenHeadings, v); }
    bool run_state_var_names(StateVarNamesDialogValues& v) override { return take(stateVarNames, seenStateVarNames, v); }
    bool run_code_editor(CodeEditorValues& v) override { return take(codeEditor, seenCodeEditor, v); }

    std::deque<NamesDialogValues> names;
    std::deque<HeadingsDialogValues> headings;
    std::deque<StateVarNamesDialogValues> stateVarNames;
    std::deque<CodeEditorValues> codeEditor;

    std::vector<NamesDialogValues> seenNames;
    std::vector<HeadingsDialogValues> seenHeadings;
    std::vector<StateVarNamesDialogValues> seenStateVarNames;
    std::vector<CodeEditorValues> seenCodeEditor;

private:
    template <class Values>
    static bool take(std::deque<Values>& queue, std::vector<Values>& seen, Values& values) {
        seen.push_back(values);
        if (queue.empty()) return false;
        values = queue.front();
        queue.pop_front();
        return true;
    }
};

}  // namespace vrx::test
