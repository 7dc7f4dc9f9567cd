// The two-pass check of a state table: ReadRows builds the rows and their outputs, then
// ResolveNextStates turns next-state names into row indices.

#include <algorithm>
#include <string>

#include "base/messages.h"
#include "base/prompter.h"
#include "base/stop_flag.h"
#include "input/term_intake.h"
#include "sequential/state_assignment.h"
#include "sequential/state_messages.h"
#include "sequential/state_table.h"
#include "sequential/table_line.h"
#include "terms/bits.h"

namespace vrx {

namespace {

// Explicit ranges instead of std::isalnum keep the answer independent of the locale and well
// defined for negative char values.
bool is_ascii_alnum(char ch) {
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

// Shows nothing itself: the message has to be out already, and the caret only tells the caller
// where to put the cursor.
CheckResult fail_at(int line, int column) { return CheckResult::failure(Caret{line, column}); }

// Copies the table's parameters into the simplifier that is fed.
void brief_sink(StateTableSink& sink, const StateTableParams& p) {
    sink.functions = p.outputCount;
    sink.variables = p.inputCount;
    sink.functionMask = full_mask(p.outputCount);
    sink.variableMask = full_mask(p.inputCount);
    sink.columnCount = p.columnCount;
    sink.nameLength = p.nameLength;
    sink.assignmentOption = p.assignmentOption;
    sink.machineType = p.machineType;
    sink.headingMode = p.headingMode;
}

// Reads the output values of one row; the caret goes to the offending field.
class OutputReader {
public:
    // The sink may be null when a table is only checked. The table and the prompter are held by
    // reference, so the reader must not outlive the pass that creates it.
    OutputReader(const CState& table, StateTableSink* sink, OutputLayout layout, int command, Prompter& prompter)
        : table_(table), sink_(sink), layout_(layout), command_(command), prompter_(prompter) {}

    // Reads one field per output value from where ReadRows left the line, just behind the next
    // states. Bit k of flags records that value k holds at least one 0 or 1, which is what the
    // conflict test at the end works on.
    CheckResult read(StateRow& row, TableLine& line, int line_number) {
        const StateTableParams& p = table_.params;
        const int values = p.valueCount();
        const int width = p.outputCount;
        std::uint32_t flags = 0;
        int last_column = 0;
        for (int k = 0; k < values; ++k) {
            TableLine::Field field = line.next();
            last_column = field.column;
            // The line may run out only after the last value; running out earlier means that
            // fields are missing.
            if (line.empty() && k + 1 < values) return fail(state_msg::MissingOutputs, line_number, field.column);
            if (field.text.size() != static_cast<std::size_t>(width)) return fail(state_msg::ValueLength, line_number, field.column);
            // Packed layout reads its tokens in the state-table mode whatever the command is; the
            // other layouts pass the command on as the mode.
            const int mode = layout_ == OutputLayout::Packed ? read_mode::StateTables : command_;
            TermIntake* intake = sink_ ? sink_->intake : nullptr;
            if (!read_term_token(intake, field.text, format_code::Binary, width, TermSide::Output, mode, prompter_))
                return fail_at(line_number, field.column);
            // A value such as "-1-" counts as specified, while "---" leaves its bit clear and so
            // cannot take part in a conflict.
            const bool specified = field.text.find_first_of("01") != std::string::npos;
            if (specified) {
                SetBit(flags, k);
                // ResolveNextStates reads these bits in the second pass to warn about a don't care
                // next state that still has outputs.
                if (layout_ == OutputLayout::Packed) SetBit(row.specifiedColumns, k);
            }
            store(row, k, field.text);
        }
        // Moore outputs belong to the state and not to a column, so there is nothing to compare
        // between columns. Packed rows are tested only when a sink is being fed.
        const bool test_conflict =
            !p.moore() && (layout_ == OutputLayout::ByColumn || (layout_ == OutputLayout::Packed && sink_ != nullptr));
        if (test_conflict && table_.HasColumnConflict(flags))
            return fail(state_msg::OutputConflict, line_number, last_column);
        return CheckResult::success();
    }

private:
    // Packed layout strings the values together bit by bit, 32 to a word; otherwise each value has
    // a word of its own, with character i in bit i. The checker relies on the second form to
    // compare column by column.
    void store(StateRow& row, int value_index, const std::string& value) const {
        for (std::size_t i = 0; i < value.size(); ++i) {
            int word = 0;
            int bit = 0;
            if (layout_ == OutputLayout::Packed) {
                // With 3 outputs, character 1 of value 11 gets k = 34, which is bit 2 of word 1.
                const int k = value_index * table_.params.outputCount + static_cast<int>(i);
                word = k / 32;
                bit = k % 32;
            } else {
                word = value_index;
                bit = static_cast<int>(i);
            }
            const char ch = value[i];
            // A '-' sets the value bit but not the care bit, so readers must look at outCare
            // first. "1-0" stored by column gives outValue 3 (bits 0 and 1) and outCare 5 (bits 0
            // and 2).
            if (ch == '1' || ch == '-') SetBit(row.outValue[static_cast<std::size_t>(word)], bit);
            if (ch == '0' || ch == '1') SetBit(row.outCare[static_cast<std::size_t>(word)], bit);
        }
    }

    CheckResult fail(std::string_view message, int line, int column) {
        prompter_.show(std::string(message));
        return fail_at(line, column);
    }

    const CState& table_;
    StateTableSink* sink_;
    OutputLayout layout_;
    int command_;
    Prompter& prompter_;
};

}  // namespace

// The smallest number of bits that gives each state its own code: 4 states need 2, 5 states need
// 3. A single state still gets one variable, and zero or a negative count gives 0.
int min_state_variables(int states) {
    if (states < 2) return std::max(states, 0);
    int bits = 0;
    while ((1 << bits) < states) ++bits;
    return bits;
}

int packed_word_count(const StateTableParams& p) {
    if (p.moore() || p.outputCount == 0) return 1;
    // Rounds the bit count up to whole words: 8 columns of 5 outputs are 40 bits, and 39 / 32 + 1
    // = 2.
    return (p.columnCount * p.outputCount - 1) / 32 + 1;
}

// Straight binary: state i gets code i, so a count of 3 gives 0, 1, 2.
void CState::ResetAssignment(int count) {
    stateCodes.clear();
    for (int i = 0; i < count; ++i) stateCodes.push_back(static_cast<std::uint16_t>(i));
}

// Exact, case-sensitive search. ReadRows calls it while rows is still growing to find duplicates;
// ResolveNextStates calls it on the full list, so a next state may name a row further down.
int CState::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].name == name) return static_cast<int>(i);
    return -1;
}

// Hyphens may only end a name: "A-" and "-" are DontCare, "A-B" is Invalid. Invalid is the one
// result whose message has already been shown; an empty name comes out as Plain.
StateName CState::CheckStateName(std::string_view name, int command, Prompter& prompter) {
    if (name.starts_with("00")) {
        prompter.show(std::string(state_msg::IllegalStateName));
        return StateName::Invalid;
    }
    bool marked = false;
    bool hyphen = false;
    for (char ch : name) {
        // Tested before the hyphen rule, so a '#' is accepted even behind a hyphen. Under other
        // commands it falls through and is refused.
        if (command == check_command::PartialGraphChecker && ch == '#') {
            marked = true;
            continue;
        }
        if (hyphen && ch != '-') {
            prompter.show(std::string(state_msg::HyphenInName));
            return StateName::Invalid;
        }
        if (ch == '-') {
            hyphen = true;
        } else if (!is_ascii_alnum(ch)) {
            prompter.show(std::string(state_msg::IllegalCharacter));
            return StateName::Invalid;
        }
    }
    // A mark outranks a hyphen when a name has both.
    if (marked) return StateName::Marked;
    return hyphen ? StateName::DontCare : StateName::Plain;
}

// The order is fixed: names can be resolved only when all rows exist, and the text is formatted
// only after both passes have accepted it. A stop request ends the check between steps as a
// failure without a caret. The Partial Graph Checker leaves the text unformatted.
CheckResult CState::CheckTable(StateTableSink* sink, OutputLayout layout, int command, Prompter& prompter,
                               StopFlag* stop) {
    if (sink) brief_sink(*sink, params);
    if (CheckResult read = ReadRows(sink, layout, command, prompter); !read) return read;
    if (stop && stop->take()) return CheckResult::failure();
    if (CheckResult resolved = ResolveNextStates(sink, command, prompter); !resolved) return resolved;
    if (stop && stop->take()) return CheckResult::failure();
    if (!formatted && command != check_command::PartialGraphChecker) {
        FormatTable();
        formatted = true;
    }
    return CheckResult::success();
}

// Builds rows from the text but leaves their next states unresolved. Carets use the index in the
// whole text, so ignored lines count. A failure may leave rows partly filled.
CheckResult CState::ReadRows(StateTableSink* sink, OutputLayout layout, int command, Prompter& prompter) {
    auto fail = [&prompter](std::string_view message, std::optional<Caret> at = std::nullopt) {
        prompter.show(std::string(message));
        return CheckResult::failure(at);
    };

    const std::vector<std::string> lines = split_lines(text);
    if (lines.size() > static_cast<std::size_t>(kMaxTableLines)) return fail(state_msg::TooManyRows);

    rows.clear();
    // Kept apart from stateCodes until the whole pass succeeds, so a bad line does not damage the
    // codes in use.
    std::vector<std::uint16_t> codes;
    OutputReader outputs(*this, sink, layout, command, prompter);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const int line_number = static_cast<int>(n);
        if (is_ignored_table_line(lines[n])) continue;
        std::optional<TableLine> line = TableLine::read(lines[n]);
        if (!line) {
            prompter.show(msg::UnbalancedComment);
            return CheckResult::failure();
        }
        if (assignmentShown) {
            if (!ReadCodeField(line->rest(), codes, params.assignmentOption, stateVarCount, prompter))
                return CheckResult::failure();
            // ReadCodeField gets only a view and cannot advance the line, so the code is stepped
            // over here.
            line->skip_past_tab();
            if (line->empty()) return fail(state_msg::MissingColumnsAfterCode);
        }

        TableLine::Field present = line->next();
        const Caret at_present{line_number, present.column};
        if (present.text.size() > params.nameLength) return fail(state_msg::PresentNameTooLong, at_present);
        const StateName kind = CheckStateName(present.text, command, prompter);
        if (kind == StateName::Invalid) return CheckResult::failure(at_present);
        if (kind == StateName::DontCare) return fail(state_msg::DontCarePresentState, at_present);
        // Must come before the new row is appended, or the name would find itself.
        if (FindState(present.text) >= 0) return fail(state_msg::DuplicatePresentState, at_present);

        StateRow& row = rows.emplace_back(CreateRow());
        row.name = present.text;

        const int columns = params.columnCount;
        // Only lengths are checked here, and the loop moves the line on to the outputs. With 4
        // columns and no outputs the line may end after the fourth name but not after the third.
        for (int j = 0; j < columns; ++j) {
            TableLine::Field next = line->next();
            const bool last = j + 1 == columns;
            if (line->empty() && columns >= 2 && (!last || params.outputCount > 0))
                return fail(state_msg::MissingNextStates);
            if (next.text.size() > params.nameLength) return fail(state_msg::NextNameTooLong);
        }
        if (params.outputCount > 0) {
            if (CheckResult read = outputs.read(row, *line, line_number); !read) return read;
        }
    }
    if (rows.empty()) return fail(state_msg::NoRows);

    // A changed row count makes the old codes meaningless, so they restart as 0, 1, 2 and so on.
    if (rows.size() != stateCount) {
        stateCount = static_cast<std::uint16_t>(rows.size());
        ResetAssignment(stateCount);
    }
    ComputeMinStateVariables();
    // The count is only ever raised here; a larger one chosen by the user stays. The name list
    // grows with it so that the new variables have entries.
    if (stateVarCount < minStateVarCount) {
        stateVarCount = minStateVarCount;
        names.resize_names(names_list::StateVariables, stateVarCount);
        if (sink) sink->stateVariables = stateVarCount;
    }
    // Comes after the reset above, so that typed codes win over the straight-binary ones.
    if (assignmentShown) stateCodes = codes;
    return CheckResult::success();
}

// Reads the same text again and pairs its lines with rows by order. It therefore needs a
// successful ReadRows on unchanged text and must skip the same ignored lines.
CheckResult CState::ResolveNextStates(StateTableSink* /*sink*/, int command, Prompter& prompter) {
    const std::vector<std::string> lines = split_lines(text);
    std::size_t row_index = 0;
    for (std::size_t n = 0; n < lines.size() && row_index < rows.size(); ++n) {
        const int line_number = static_cast<int>(n);
        if (is_ignored_table_line(lines[n])) continue;
        std::optional<TableLine> line = TableLine::read(lines[n]);
        if (!line) {
            prompter.show(msg::UnbalancedComment);
            return CheckResult::failure();
        }
        StateRow& row = rows[row_index++];
        if (assignmentShown) line->skip_past_tab();
        line->next();  // the present state

        std::uint32_t named = 0;
        int last_column = 0;
        for (int j = 0; j < params.columnCount; ++j) {
            TableLine::Field field = line->next();
            last_column = field.column;
            const Caret at{line_number, field.column};
            auto& entry = row.next[static_cast<std::size_t>(j)];
            switch (CheckStateName(field.text, command, prompter)) {
                case StateName::Invalid: return CheckResult::failure(at);
                case StateName::DontCare:
                    entry = kDontCareState;
                    // The warning concerns outputs that belong to the transition, so Mealy only.
                    if (command == check_command::Plain && !params.moore() && TestBit(row.specifiedColumns, j)) {
                        // Only a warning: the entry stays a don't care and the check goes on.
                        prompter.show(std::string(state_msg::DontCareWarning) + "\npresent state = " + row.name +
                                          ", next state = " + field.text + ", column = " + std::to_string(j),
                                      Icon::Warning);
                    }
                    break;
                // Kept distinct from a don't care because BuildPairs treats a marked test entry as
                // no requirement, but a don't care as a failure.
                case StateName::Marked: entry = kMarkedState; break;
                case StateName::Plain: {
                    const int index = FindState(field.text);
                    if (index < 0) {
                        prompter.show(std::string(state_msg::UndefinedNextState));
                        return CheckResult::failure(at);
                    }
                    entry = static_cast<std::int16_t>(index);
                    // Only entries that name a real state take part in the conflict test below;
                    // don't cares and marks leave their bit clear.
                    SetBit(named, j);
                    break;
                }
            }
        }
        // Unlike the output test, this applies to Moore tables too. It concerns the whole row, so
        // the caret goes to its last next-state field.
        if (HasColumnConflict(named)) {
            prompter.show(std::string(state_msg::NextStateConflict));
            return fail_at(line_number, last_column);
        }
    }
    return CheckResult::success();
}

// Reverses the packed storing in OutputReader, so the row must have been read in that layout. With
// 3 outputs, value 1 comes from bits 3 to 5. The care bit is tested first because '-' also sets
// the value bit.
std::string PackedOutputText(const StateRow& row, int outputCount, int value) {
    std::string text;
    for (int i = 0; i < outputCount; ++i) {
        const int k = value * outputCount + i;
        const std::size_t word = static_cast<std::size_t>(k / 32);
        const int bit = k % 32;
        if (!TestBit(row.outCare[word], bit)) text += '-';
        else text += TestBit(row.outValue[word], bit) ? '1' : '0';
    }
    return text;
}

// Each value gets a leading tab, so the result can follow a row's next states directly: values
// "10" and "0-" give a tab, 10, a tab, 0-.
std::string CState::AppendOutputText(const StateRow& row) const {
    std::string out;
    for (int v = 0; v < params.valueCount(); ++v) out += '\t' + PackedOutputText(row, params.outputCount, v);
    return out;
}

}  // namespace vrx
