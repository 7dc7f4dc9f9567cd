#include "input/table_language.h"

#include <algorithm>

#include "base/messages.h"
#include "base/prompter.h"
#include "input/input_lib.h"
#include "input/term_intake.h"

namespace vrx {

namespace {

constexpr char kInputTooLong[] = "Input_term is too long!";
constexpr char kMissingOutput[] = "A row with missing output_term!";
constexpr char kOutputTooLong[] = "output_term is too long!";

bool is_blank(char ch) { return ch == ' ' || ch == '\t'; }

std::string_view trim(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

// Empty, blank, or a {comment} filling the line: not a row.
bool is_skipped_line(std::string_view line) {
    const std::string_view trimmed = trim(line);
    return trimmed.empty() || (trimmed.front() == '{' && trimmed.back() == '}');
}

// Receives the term fields when the check has no simplifier: the rows' binary texts are
// still needed by Convert to State Table.
class FieldsOnly final : public TermIntake {
public:
    Kind kind() const override { return Kind::PiChart; }
    bool begin(const IntakeSetup&) override { return true; }
};

class TableChecker {
public:
    TableChecker(const InputParams& params, const TableSettings& table, TableMode mode, TermIntake* intake,
                 Prompter& prompter)
        : params_(params), table_(table), mode_(mode), intake_(intake), prompter_(prompter) {}

    TableCheck run(const std::vector<std::string>& lines) {
        if (intake_ && !start_intake()) return {CheckResult::failure(), {}};
        int row = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            if (is_skipped_line(line)) continue;
            if (CheckResult result = read_row(line, static_cast<int>(i), row); !result) return {result, {}};
            ++row;
        }
        return {CheckResult::success(), std::move(rows_)};
    }

private:
    bool espresso() const { return intake_ && intake_->kind() == TermIntake::Kind::Espresso; }
    TermIntake& sink() { return intake_ ? *intake_ : scratch_; }
    bool binary_outputs() const { return table_.output_format == format_code::Binary; }

    bool start_intake() {
        IntakeSetup setup;
        setup.functions = params_.functions;
        setup.variables = params_.variables;
        setup.format = params_.format;
        setup.document_kind = static_cast<int>(table_.kind);
        setup.state_variables = table_.kind == TableKind::Pla ? table_.state_variables : 0;
        setup.rest = table_.rest;
        intake_->fields = TermFields{};
        intake_->fields.outputs_as_text = binary_outputs();
        return intake_->begin(setup);
    }

    CheckResult read_row(const std::string& raw, int line, int row) {
        std::string text = raw;
        if (!strip_comments(text)) return fail_id(msg::UnbalancedComment, {line, 0});
        text = std::string(trim(text));
        if (text.empty()) return CheckResult::success();  // comments only

        const Caret input_at{line, column_of(raw, text, 0)};
        Token input = next_token(text, " \t", {static_cast<std::size_t>(params_.variables), false});
        if (!input.length_ok) return fail(kInputTooLong, input_at);
        text = std::string(trim(text));
        if (text.empty()) return fail(kMissingOutput, input_at);
        if (!read_term_token(&sink(), input.text, params_.format, params_.variables, TermSide::Input,
                             read_mode::Tables, prompter_))
            return CheckResult::failure(input_at);
        if (mode_ == TableMode::ConvertToStateTable) record_state_and_heading(sink().fields.input_text);

        const Caret output_at{line, column_of(raw, text, static_cast<std::size_t>(input_at.column) + input.text.size())};
        Token output = next_token(text, " \t", {static_cast<std::size_t>(params_.functions), false});
        if (!output.length_ok) return fail(kOutputTooLong, output_at);
        if (!read_term_token(&sink(), output.text, table_.output_format, params_.functions, TermSide::Output,
                             read_mode::Tables, prompter_))
            return CheckResult::failure(output_at);
        if (mode_ == TableMode::ConvertToStateTable) record_row(sink().fields.output_text, row);

        return hand_over(input_at);
    }

    CheckResult hand_over(Caret at) {
        if (!intake_) return CheckResult::success();
        TermFields& fields = intake_->fields;
        if (espresso()) {
            intake_->add_pair(fields.input_text, fields.output_text);
            return CheckResult::success();
        }
        fields.outputs_as_text = binary_outputs();
        if (!intake_->add_to_all_functions(prompter_)) return CheckResult::failure(at);
        return CheckResult::success();
    }

    // A new state begins whenever the present-state part differs from the previous row's.
    void record_state_and_heading(const std::string& input_text) {
        const std::size_t k = static_cast<std::size_t>(std::clamp(table_.state_variables, 0, int{params_.variables}));
        const std::string state = input_text.substr(0, k);
        if (rows_.states.empty() || rows_.states.back() != state) rows_.states.push_back(state);

        TableHeading heading;
        for (char ch : input_text.substr(k)) {
            heading.value = (heading.value << 1) | (ch == '0' ? 0u : 1u);
            heading.care = (heading.care << 1) | (ch == '-' ? 0u : 1u);
        }
        rows_.headings.push_back(heading);
    }

    void record_row(const std::string& output_text, int row) {
        const std::size_t k = static_cast<std::size_t>(std::clamp(table_.state_variables, 0, int{params_.functions}));
        rows_.rows.push_back({static_cast<int>(rows_.states.size()) - 1, row, output_text.substr(0, k),
                              output_text.substr(k)});
    }

    // The column of a token of the comment-free text in the raw line: searched from `from`,
    // the start of the line when it cannot be found (a comment stood inside the token).
    static int column_of(const std::string& raw, const std::string& rest, std::size_t from) {
        const std::string token = rest.substr(0, rest.find_first_of(" \t"));
        const std::size_t hit = token.empty() ? std::string::npos : raw.find(token, std::min(from, raw.size()));
        return hit == std::string::npos ? 0 : static_cast<int>(hit);
    }

    CheckResult fail(const char* text, Caret at) {
        prompter_.show(text);
        return CheckResult::failure(at);
    }
    CheckResult fail_id(int message, Caret at) {
        prompter_.show(message);
        return CheckResult::failure(at);
    }

    const InputParams& params_;
    const TableSettings& table_;
    TableMode mode_;
    TermIntake* intake_;
    Prompter& prompter_;
    FieldsOnly scratch_;
    TableRows rows_;
};

}  // namespace

TableCheck check_table(const std::vector<std::string>& lines, const InputParams& params, const TableSettings& table,
                       TableMode mode, TermIntake* intake, Prompter& prompter) {
    return TableChecker(params, table, mode, intake, prompter).run(lines);
}

}  // namespace vrx
