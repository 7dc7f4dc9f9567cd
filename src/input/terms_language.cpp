#include "input/terms_language.h"

#include <algorithm>
#include <optional>

#include "base/messages.h"
#include "base/prompter.h"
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

bool is_blank_line(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

void trim_trailing_blanks(std::string& text) {
    std::size_t end = text.find_last_not_of(" \t");
    text.erase(end == std::string::npos ? 0 : end + 1);
}

// The lines of one function description, joined with a blank before each line.
struct Block {
    std::string text;
    int first_line = 0;
    int last_line = 0;
    bool has_period = false;
};

// Finds where a failing token stands in the block's lines, searching from the previous hit.
class CaretFinder {
public:
    CaretFinder(const std::vector<std::string>& lines, const Block& block)
        : lines_(lines), line_(block.first_line), last_line_(block.last_line) {}

    Caret at_token(const std::string& token) {
        for (int line = line_; !token.empty() && line <= last_line_; ++line) {
            std::size_t from = line == line_ ? column_ : 0;
            std::size_t hit = lines_[static_cast<std::size_t>(line)].find(token, from);
            if (hit != std::string::npos) {
                line_ = line;
                column_ = hit + token.size();
                return {line, static_cast<int>(hit)};
            }
        }
        return here();
    }
    Caret here() const { return {line_, static_cast<int>(column_)}; }

private:
    const std::vector<std::string>& lines_;
    int line_;
    int last_line_;
    std::size_t column_ = 0;
};

class TermsChecker {
public:
    TermsChecker(const std::vector<std::string>& lines, const InputParams& params, TermIntake* intake,
                 Prompter& prompter)
        : lines_(lines), params_(params), intake_(intake), prompter_(prompter) {}

    CheckResult run() {
        if (intake_ && !start_intake()) return CheckResult::failure();
        std::size_t next = 0;
        while (next < lines_.size()) {
            std::optional<Block> block = collect_block(next);
            if (!block) continue;
            if (!block->has_period && next >= lines_.size() && !is_blank_without_comments(block->text))
                return fail(kMissingPeriod, Caret{block->last_line, 0});
            if (CheckResult result = check_block(*block); !result) return result;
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

    // Reads lines from `next` on, up to and including a line with '.', up to an empty line
    // or to the last line. Empty lines alone give no block.
    std::optional<Block> collect_block(std::size_t& next) {
        Block block;
        block.first_line = static_cast<int>(next);
        bool any = false;
        while (next < lines_.size()) {
            const std::string& line = lines_[next];
            if (is_blank_line(line)) {
                ++next;
                if (any) break;
                block.first_line = static_cast<int>(next);
                continue;
            }
            block.text += ' ';
            block.text += line;
            block.last_line = static_cast<int>(next);
            any = true;
            ++next;
            if (line.find('.') != std::string::npos) {
                block.has_period = true;
                break;
            }
        }
        if (!any) return std::nullopt;
        return block;
    }

    static bool is_blank_without_comments(std::string text) {
        // A block of comments alone describes nothing; it counts as an empty block.
        return strip_comments(text) && text.find_first_not_of(" \t") == std::string::npos;
    }

    CheckResult check_block(const Block& block) {
        CaretFinder caret(lines_, block);
        std::string text = block.text;
        if (!strip_comments(text)) return fail_id(msg::UnbalancedComment, caret.here());
        if (text.find_first_not_of(" \t") == std::string::npos) return CheckResult::success();
        trim_trailing_blanks(text);
        if (std::count(text.begin(), text.end(), '.') > 1) return fail(kOneFunctionPerLine, caret.here());

        for (;;) {
            if (function_ == params_.functions) return fail(kExtraText, caret.here());
            if (text.find('.') == std::string::npos) return fail(kNotTerminated, caret.here());
            if (CheckResult result = read_function(text, caret); !result) return result;
            if (text.find_first_not_of(" \t") == std::string::npos) return CheckResult::success();
        }
    }

    // Reads the sections of one function up to and including its period.
    CheckResult read_function(std::string& text, CaretFinder& caret) {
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

    CheckResult read_term(const std::string& token, int section, CaretFinder& caret) {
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
