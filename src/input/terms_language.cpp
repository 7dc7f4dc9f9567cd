#include "input/terms_language.h"

#include <algorithm>
#include <optional>

#include "base/messages.h"
#include "base/prompter.h"
#include "input/description_block.h"
#include "input/input_lib.h"
#include "input/term_intake.h"

namespace vrx {

namespace {

constexpr char kMissingPeriod[] = "Missing period or\ninsufficient number of functions.";
constexpr char kOneFunctionPerLine[] = "Only 1 function per line!";
constexpr char kExtraText[] = "Extra text, all the functions have already been syntax checked!";
constexpr char kNotTerminated[] = "A function must be terminated by '.'";
constexpr char kNoZeroTerms[] = "Espresso does not currently support 0-terms";
constexpr char kTwoCommas[] = "Only two commas are allowed per function";
constexpr char kNeedOneOrZeroTerm[] = "Must have either 1-term or 0-term";
constexpr char kNoTerm[] = "No term in this function";
constexpr char kIncompleteBinary[] = "All minterms must be entered in this function";
constexpr char kIncompleteNumeric[] = "Missing minterm(s)--All minterms must be entered in this function";

// Places the caret on tokens of a block, searching forward from the previous token.
class TokenPlaces {
public:
    explicit TokenPlaces(const PlacedText& text) : text_(text) {}

    Caret at_token(const std::string& token) {
        std::size_t hit = token.empty() ? std::string::npos : text_.text().find(token, cursor_);
        if (hit == std::string::npos) return here();
        cursor_ = hit + token.size();
        return text_.place(hit);
    }
    Caret here() const { return text_.place(cursor_); }

private:
    const PlacedText& text_;
    std::size_t cursor_ = 0;
};

class TermsChecker {
public:
    TermsChecker(const std::vector<std::string>& lines, const InputParams& params, TermIntake* intake,
                 Prompter& prompter)
        : lines_(lines), params_(params), intake_(intake), prompter_(prompter) {}

    CheckResult run() {
        if (intake_ && !start_intake()) return CheckResult::failure();
        const int last_content = last_content_line(lines_);
        std::size_t next = 0;
        while (next < lines_.size()) {
            // Each line of a description is read with a blank before it.
            std::optional<DescriptionBlock> block = collect_block(lines_, next, " ");
            if (!block || block->text.empty_after_comments()) continue;
            if (!block->has_period && block->last_line + 1 >= last_content)
                return fail(kMissingPeriod, Caret{block->last_line, 0});
            if (CheckResult result = check_block(block->text); !result) return result;
        }
        return CheckResult::success();
    }

private:
    bool espresso() const { return intake_ && intake_->kind() == TermIntake::Kind::Espresso; }
    bool pi_chart() const { return intake_ && intake_->kind() == TermIntake::Kind::PiChart; }
    bool binary() const { return params_.format == format_code::Binary || params_.format == format_code::StraightBinary; }

    bool start_intake() {
        if (!intake_->begin({params_.functions, params_.variables, params_.format})) return false;
        reset_output_pattern(0);
        return true;
    }

    void reset_output_pattern(int function) {
        output_pattern_.assign(params_.functions, '0');
        if (function < params_.functions) output_pattern_[static_cast<std::size_t>(function)] = '1';
    }

    CheckResult check_block(PlacedText& placed) {
        TokenPlaces caret(placed);
        if (!placed.strip_comments()) return fail_id(msg::UnbalancedComment, caret.here());
        std::string text = placed.text();
        if (is_blank_text(text)) return CheckResult::success();
        text.erase(text.find_last_not_of(" \t") + 1);
        if (std::count(text.begin(), text.end(), '.') > 1) return fail(kOneFunctionPerLine, caret.here());

        for (;;) {
            if (function_ == params_.functions) return fail(kExtraText, caret.here());
            if (text.find('.') == std::string::npos) return fail(kNotTerminated, caret.here());
            if (CheckResult result = read_function(text, caret); !result) return result;
            if (text.find_first_not_of(" \t") == std::string::npos) return CheckResult::success();
        }
    }

    // Reads the sections of one function up to and including its period.
    CheckResult read_function(std::string& text, TokenPlaces& caret) {
        if (pi_chart() && !binary()) intake_->begin_function();
        int section = 0;
        bool has_terms = false;
        for (;;) {
            Token part = next_token(text, ",.");
            std::string terms = part.text;
            while (!terms.empty()) {
                Token token = next_token(terms, " \t");
                if (token.text.empty()) continue;
                if (CheckResult result = read_term(token.text, section, caret); !result) return result;
                has_terms = true;
            }
            if (part.delimiter == '.') break;
            ++section;
            if (section == 3) return fail(kTwoCommas, caret.here());
            if (section == 2 && !has_terms) return fail(kNeedOneOrZeroTerm, caret.here());
            if (section == 2 && espresso()) output_pattern_[static_cast<std::size_t>(function_)] = '-';
        }
        if (!has_terms) return fail(kNoTerm, caret.here());
        const int finished = function_++;
        if (espresso()) reset_output_pattern(function_);
        if (pi_chart() && !intake_->function_complete(finished))
            return fail(binary() ? kIncompleteBinary : kIncompleteNumeric, caret.here());
        return CheckResult::success();
    }

    CheckResult read_term(const std::string& token, int section, TokenPlaces& caret) {
        if (espresso() && section == 1) return fail(kNoZeroTerms, caret.at_token(token));
        if (!read_term_token(intake_, token, params_.format, params_.variables, TermSide::Input, read_mode::Terms,
                             prompter_))
            return CheckResult::failure(caret.at_token(token));
        if (espresso()) {
            intake_->add_pair(intake_->fields.input_text, output_pattern_);
        } else if (pi_chart()) {
            if (!intake_->add_term(function_, static_cast<TermListKind>(section), prompter_))
                return CheckResult::failure(caret.at_token(token));
        } else {
            caret.at_token(token);  // keeps the search position in step for a later failure
        }
        return CheckResult::success();
    }

    CheckResult fail(const char* text, Caret at) {
        prompter_.show(text);
        return CheckResult::failure(at);
    }
    CheckResult fail_id(int message, Caret at) {
        prompter_.show(message);
        return CheckResult::failure(at);
    }

    const std::vector<std::string>& lines_;
    const InputParams& params_;
    TermIntake* intake_;
    Prompter& prompter_;
    int function_ = 0;
    std::string output_pattern_;
};

}  // namespace

CheckResult check_terms(const std::vector<std::string>& lines, const InputParams& params, TermIntake* intake,
                        Prompter& prompter) {
    return TermsChecker(lines, params, intake, prompter).run();
}

}  // namespace vrx
