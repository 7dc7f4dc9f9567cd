#include "input/equations_language.h"

#include <algorithm>
#include <optional>

#include "base/messages.h"
#include "base/prompter.h"
#include "input/description_block.h"
#include "input/input_lib.h"
#include "input/names.h"
#include "input/term_intake.h"

namespace vrx {

namespace {

constexpr char kMissingPeriod[] = "Missing period or\ninsufficient number of functions.";
constexpr char kOneFunctionPerLine[] = "Only 1 function per line!";
constexpr char kNoEquals[] = "A function must contain '='";
constexpr char kUndefinedFunction[] = "Undefined function name!";
constexpr char kDuplicateFunction[] = "Duplicate function name";
constexpr char kUndefinedVariable[] = "Undefined variable name !";
constexpr char kMissingSpace[] = "\n\tor\nMissing space!";
constexpr char kParenthesisInSop[] = "Parenthesis not allowed in SOP form!";
constexpr char kDuplicateVariable[] = "Duplicate variable name within a term!";
constexpr char kDelimiterNotFound[] = "Delimiter not found!";
constexpr char kIllegalBetweenTerms[] = "Illegal character between product terms\nor missing parenthesis";
constexpr char kEndBeforeStart[] = "Encountered end of term while expecting start of term";
constexpr char kStartBeforeEnd[] = "Encountered start of term while expecting end of term";
constexpr char kFunctionEndBeforeTermEnd[] = "Encountered end of function while expecting end of term";
constexpr char kTooManyPeriods[] = "Too many periods--the number of periods exceeds the number of functions";
constexpr char kNoTerm[] = "No term in this function";
constexpr char kNoZeroTerms[] = "Espresso does not currently support 0-terms";

bool is_blank(char ch) { return ch == ' ' || ch == '\t'; }

std::string_view trim(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

std::size_t skip_blanks(std::string_view text, std::size_t from) {
    while (from < text.size() && is_blank(text[from])) ++from;
    return from;
}

// A piece of the equation being taken apart: its text and the offset of its first character
// in the equation, kept in step as tokens are taken from the front.
struct Piece {
    std::string text;
    std::size_t origin = 0;
};

struct Taken {
    Token token;
    std::size_t start = 0;  // offset of the token in the equation
};

Taken take(Piece& piece, std::string_view delimiters) {
    std::size_t leading = 0;
    while (leading < piece.text.size() && piece.text[leading] == ' ') ++leading;  // what next_token skips
    const std::size_t size_before = piece.text.size();
    Taken taken{next_token(piece.text, delimiters), piece.origin + leading};
    piece.origin += size_before - piece.text.size();
    return taken;
}

class EquationsChecker {
public:
    EquationsChecker(const InputParams& params, const CNames& names, TermIntake* intake, Prompter& prompter)
        : params_(params), names_(names), intake_(intake), prompter_(prompter), marks_(params.functions) {}

    EquationsCheck check_body(const std::vector<std::string>& lines) {
        if (intake_ && !start_intake()) return done(CheckResult::failure());
        const int last_content = last_content_line(lines);
        std::size_t next = 0;
        while (next < lines.size()) {
            std::optional<DescriptionBlock> block = collect_block(lines, next, {});  // lines joined without a blank
            if (!block || block->text.empty_after_comments()) continue;
            if (!block->has_period && block->last_line + 1 >= last_content)
                return done(fail(kMissingPeriod, Caret{block->last_line, 0}));
            if (CheckResult result = check_block(block->text); !result) return done(result);
        }
        return done(CheckResult::success());
    }

    EquationsCheck check_text(std::string_view text) {
        if (intake_ && !start_intake()) return done(CheckResult::failure());
        PlacedText placed;
        int line_number = 0;
        for (const std::string& line : split_lines(text)) placed.append(line, line_number++);
        if (placed.empty_after_comments()) return done(CheckResult::success());
        return done(check_block(placed));
    }

private:
    bool espresso() const { return intake_ && intake_->kind() == TermIntake::Kind::Espresso; }
    bool pi_chart() const { return intake_ && intake_->kind() == TermIntake::Kind::PiChart; }
    bool sum_of_products() const { return params_.format != equation_form::ProductOfSums; }

    bool start_intake() {
        if (espresso() && !sum_of_products()) {
            // Espresso reads 1-terms only; the sums of a Product-of-Sums document are 0-terms.
            prompter_.show(kNoZeroTerms);
            return false;
        }
        IntakeSetup setup;
        setup.functions = params_.functions;
        setup.variables = params_.variables;
        setup.format = params_.format;
        setup.document_kind = 2;
        if (!intake_->begin(setup)) return false;
        if (pi_chart() && sum_of_products()) intake_->begin_function();
        return true;
    }

    CheckResult check_block(PlacedText& text) {
        if (!text.strip_comments()) return fail_id(msg::UnbalancedComment, text.place(0));
        const std::string& equation = text.text();
        if (std::count(equation.begin(), equation.end(), '.') > 1) return fail(kOneFunctionPerLine, text.place(0));

        const std::size_t equals = equation.find('=');
        if (equals == std::string::npos) return fail(kNoEquals, text.place(skip_blanks(equation, 0)));
        const std::size_t name_start = skip_blanks(equation, 0);
        const std::string_view name = trim(std::string_view(equation).substr(0, equals));
        const int function = name.empty() ? kNameNotFound : names_.find_name(name, names_list::Functions);
        if (function == kNameNotFound || function >= params_.functions)
            return fail(kUndefinedFunction, text.place(name_start));
        EquationMarks& marks = marks_[static_cast<std::size_t>(function)];
        if (marks.defined) return fail(kDuplicateFunction, text.place(name_start));
        marks.defined = true;

        const std::size_t rhs_start = skip_blanks(equation, equals + 1);
        Piece rhs{std::string(trim(std::string_view(equation).substr(rhs_start))), rhs_start};
        Equation current{function, text};
        CheckResult result = sum_of_products() ? read_products(rhs, current) : read_sums(rhs, current);
        if (!result) return result;

        if (++counted_ > params_.functions) return fail(kTooManyPeriods, text.place(0));
        if (!current.has_term && !marks.constant_one && !marks.constant_zero)
            return fail(kNoTerm, text.place(name_start));
        return CheckResult::success();
    }

    struct Equation {
        int function;
        const PlacedText& text;
        bool has_term = false;
    };

    CheckResult read_products(Piece& rhs, Equation& equation) {
        while (!rhs.text.empty()) {
            Taken product = take(rhs, "+.");
            if (is_blank_text(product.token.text)) continue;
            const bool last = product.token.delimiter != '+';
            const std::string_view trimmed = trim(product.token.text);
            if (last && !equation.has_term && (trimmed == "1" || trimmed == "0"))
                return mark_constant(equation, trimmed == "1");

            std::string pattern(static_cast<std::size_t>(params_.variables), '-');
            Piece literals{product.token.text, product.start};
            while (!literals.text.empty()) {
                Taken literal = take(literals, " \t'");
                if (literal.token.text.empty()) continue;
                const std::string& text = literal.token.text;
                if (CheckResult result = set_literal(text, pattern, true, equation, literal.start); !result)
                    return result;
            }
            if (CheckResult result = hand_over(pattern, equation, product.start); !result) return result;
        }
        return CheckResult::success();
    }

    CheckResult read_sums(Piece& rhs, Equation& equation) {
        const std::string& whole = rhs.text;
        std::size_t at = 0;
        for (;;) {
            at = skip_blanks(whole, at);
            if (at >= whole.size()) return CheckResult::success();
            const std::size_t open = whole.find_first_of("().", at);
            if (open == std::string::npos) return fail(kDelimiterNotFound, place(equation, rhs, at));
            if (open > at) return fail(kIllegalBetweenTerms, place(equation, rhs, at));
            if (whole[open] == ')') return fail(kEndBeforeStart, place(equation, rhs, open));
            if (whole[open] == '.') return CheckResult::success();

            const std::size_t close = whole.find_first_of("().", open + 1);
            if (close == std::string::npos) return fail(kDelimiterNotFound, place(equation, rhs, open));
            if (whole[close] == '(') return fail(kStartBeforeEnd, place(equation, rhs, close));
            if (whole[close] == '.') return fail(kFunctionEndBeforeTermEnd, place(equation, rhs, close));
            at = close + 1;

            const std::string sum = whole.substr(open + 1, close - open - 1);
            const std::string_view trimmed = trim(sum);
            const std::size_t after = skip_blanks(whole, at);
            // A text without a period (the Karnaugh-map pane) ends the equation at its end.
            const bool ends_equation = after >= whole.size() || whole[after] == '.';
            if (ends_equation && !equation.has_term && (trimmed == "1" || trimmed == "0"))
                return mark_constant(equation, trimmed == "1");
            if (trimmed.empty()) continue;

            std::string pattern(static_cast<std::size_t>(params_.variables), '-');
            Piece literals{sum, rhs.origin + open + 1};
            while (!literals.text.empty()) {
                Taken literal = take(literals, "+");
                const std::string text(trim(literal.token.text));
                if (text.empty()) continue;
                if (CheckResult result = set_literal(text, pattern, false, equation, literal.start); !result)
                    return result;
            }
            if (CheckResult result = hand_over(pattern, equation, rhs.origin + open); !result) return result;
        }
    }

    static Caret place(const Equation& equation, const Piece& rhs, std::size_t offset) {
        return equation.text.place(rhs.origin + offset);
    }

    // Sets the pattern character of one literal: in a product '1' for A and '0' for A', in a
    // sum (the maxterm cube) '0' for A and '1' for A'.
    CheckResult set_literal(const std::string& literal, std::string& pattern, bool in_product,
                            const Equation& equation, std::size_t start) {
        const bool complemented = literal.back() == '\'';
        const std::string name = complemented ? literal.substr(0, literal.size() - 1) : literal;
        const NameList& variables = names_.names(names_list::Variables);
        const auto found = std::find(variables.begin(), variables.end(), name);
        const auto index = static_cast<std::size_t>(found - variables.begin());
        const Caret at = equation.text.place(start);
        if (found == variables.end() || index >= pattern.size()) {
            if (!in_product) return fail(kUndefinedVariable, at);
            if (literal.front() == '(') return fail(kParenthesisInSop, at);
            return fail(std::string(kUndefinedVariable) + kMissingSpace, at);
        }
        if (pattern[index] != '-') return fail(kDuplicateVariable, at);
        pattern[index] = (complemented != in_product) ? '1' : '0';
        return CheckResult::success();
    }

    CheckResult mark_constant(Equation& equation, bool one) {
        EquationMarks& marks = marks_[static_cast<std::size_t>(equation.function)];
        (one ? marks.constant_one : marks.constant_zero) = true;
        // Espresso knows no constant marks: the constant 1 is the universal cube.
        if (espresso() && one)
            intake_->add_pair(std::string(static_cast<std::size_t>(params_.variables), '-'), output_pattern(equation));
        return CheckResult::success();
    }

    CheckResult hand_over(const std::string& pattern, Equation& equation, std::size_t start) {
        equation.has_term = true;
        if (espresso()) {
            intake_->add_pair(pattern, output_pattern(equation));
        } else if (pi_chart()) {
            intake_->fields.input_text = pattern;
            const TermListKind list = sum_of_products() ? TermListKind::One : TermListKind::Zero;
            if (!intake_->add_term(equation.function, list, prompter_))
                return CheckResult::failure(equation.text.place(start));
        }
        return CheckResult::success();
    }

    // The Espresso output part of an equation's terms: '1' at the function named on the left
    // of '=', whatever the order of the equations in the text.
    std::string output_pattern(const Equation& equation) const {
        std::string pattern(static_cast<std::size_t>(params_.functions), '0');
        pattern[static_cast<std::size_t>(equation.function)] = '1';
        return pattern;
    }

    CheckResult fail(const std::string& text, Caret at) {
        prompter_.show(text);
        return CheckResult::failure(at);
    }
    CheckResult fail_id(int message, Caret at) {
        prompter_.show(message);
        return CheckResult::failure(at);
    }

    EquationsCheck done(CheckResult result) { return {result, marks_}; }

    const InputParams& params_;
    const CNames& names_;
    TermIntake* intake_;
    Prompter& prompter_;
    std::vector<EquationMarks> marks_;
    int counted_ = 0;  // equations read so far
};

}  // namespace

EquationsCheck check_equations(const std::vector<std::string>& lines, const InputParams& params, const CNames& names,
                               TermIntake* intake, Prompter& prompter) {
    return EquationsChecker(params, names, intake, prompter).check_body(lines);
}

EquationsCheck check_equation_text(std::string_view text, const InputParams& params, const CNames& names,
                                   TermIntake* intake, Prompter& prompter) {
    return EquationsChecker(params, names, intake, prompter).check_text(text);
}

}  // namespace vrx
