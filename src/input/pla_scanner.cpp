#include "input/pla_scanner.h"

#include <charconv>
#include <sstream>

namespace vrx {

namespace {

class Scanner {
public:
    Scanner(const PlaScanRules& rules, const PlaRowSink& row) : rules_(rules), row_(row) {}

    PlaScan scan(std::string_view text)
    {
        int number = 0;
        std::size_t start = 0;
        while (start <= text.size() && !ended_) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos)
                end = text.size();
            std::string_view content = text.substr(start, end - start);
            if (const auto hash = content.find('#'); hash != std::string_view::npos)
                content = content.substr(0, hash);
            if (!line(content, ++number))
                return {std::nullopt, error_};
            start = end + 1;
        }
        if (!partial_.chars.empty())
            return {std::nullopt, pla_text::at_line(partial_.line, partial_.incomplete(header_.width()))};
        if (header_.inputs == 0 || header_.outputs == 0)
            return {std::nullopt, "PLA file: .i and .o must declare the numbers of inputs and outputs"};
        return {std::move(header_), {}};
    }

private:
    bool error(int number, const std::string& text)
    {
        error_ = pla_text::at_line(number, text);
        return false;
    }

    bool line(std::string_view text, int number)
    {
        const std::vector<std::string> w = pla_text::words(text);
        if (w.empty())
            return true;
        const bool first = !seen_content_;
        seen_content_ = true;
        if (w.front().front() == '.') {
            if (!partial_.chars.empty())
                return error(partial_.line, "the row is incomplete");
            return keyword(w, text, number);
        }
        if (first && rules_.title_line)
            return true;
        return row_chars(text, number);
    }

    bool keyword(const std::vector<std::string>& w, std::string_view text, int number)
    {
        const std::string& key = w.front();
        if (key == ".i" || key == ".o") {
            const std::optional<int> count = pla_text::count(w);
            if (!count || *count == 0)
                return error(number, key + " needs a positive number");
            if (rows_ > 0)
                return error(number, key + " must come before the rows");
            if (rules_.too_wide)
                if (std::optional<std::string> problem = rules_.too_wide(key, *count, number)) {
                    error_ = std::move(*problem);
                    return false;
                }
            (key == ".i" ? header_.inputs : header_.outputs) = *count;
            return true;
        }
        if (key == ".ilb" || key == ".ob") {
            // The names are the rest of this line only: never read rows as names.
            const auto after = text.find(key) + key.size();
            (key == ".ilb" ? header_.input_names : header_.output_names) = pla_text::words(text.substr(after));
            (key == ".ilb" ? header_.input_names_line : header_.output_names_line) = number;
            return true;
        }
        if (const std::optional<std::string> problem = other_keyword(w))
            return error(number, *problem);
        return true;
    }

    // .p (its count checked, not used), .type, .e and .end; any other is not supported.
    std::optional<std::string> other_keyword(const std::vector<std::string>& w)
    {
        const std::string& key = w.front();
        if (key == ".p")
            return pla_text::count(w) ? std::nullopt : std::optional<std::string>(".p needs a number");
        if (key == ".type") {
            if (w.size() != 2)
                return ".type needs one of f, fd, fr, fdr";
            const std::optional<PlaType> named = pla_text::type_of(w[1]);
            if (!named)
                return ".type " + w[1] + " is not supported (f, fd, fr or fdr)";
            header_.type = *named;
            return std::nullopt;
        }
        if (key == ".e" || key == ".end") {
            ended_ = true;
            return std::nullopt;
        }
        return "the keyword " + key + " is not supported";
    }

    bool row_chars(std::string_view text, int number)
    {
        if (header_.inputs == 0 || header_.outputs == 0)
            return error(number, "a row comes before .i and .o");
        if (const std::optional<std::string> problem = partial_.add(text, number, header_.width()))
            return error(number, *problem);
        if (partial_.complete(header_.width())) {
            if (const std::optional<std::string> problem = row_(header_, partial_))
                return error(partial_.line, *problem);
            partial_ = pla_text::RowChars{};
            ++rows_;
        }
        return true;
    }

    const PlaScanRules& rules_;
    const PlaRowSink& row_;
    PlaHeader header_;
    pla_text::RowChars partial_;
    long long rows_ = 0;
    bool seen_content_ = false;
    bool ended_ = false;
    std::string error_;
};

}  // namespace

PlaScan scan_pla(std::string_view text, const PlaScanRules& rules, const PlaRowSink& row)
{
    return Scanner(rules, row).scan(text);
}

namespace pla_text {

std::string at_line(int line, const std::string& text) { return "PLA file, line " + std::to_string(line) + ": " + text; }

std::vector<std::string> words(std::string_view text)
{
    std::vector<std::string> out;
    std::istringstream in{std::string(text)};
    for (std::string word; in >> word;)
        out.push_back(word);
    return out;
}

std::optional<int> count(const std::vector<std::string>& w)
{
    if (w.size() != 2)
        return std::nullopt;
    int value = 0;
    const char* end = w[1].data() + w[1].size();
    const auto [ptr, ec] = std::from_chars(w[1].data(), end, value);
    if (ec != std::errc() || ptr != end || value < 0)
        return std::nullopt;
    return value;
}

std::optional<PlaType> type_of(std::string_view name)
{
    if (name == "f") return PlaType::F;
    if (name == "fd") return PlaType::FD;
    if (name == "fr") return PlaType::FR;
    if (name == "fdr") return PlaType::FDR;
    return std::nullopt;
}

std::optional<std::string> RowChars::add(std::string_view text, int number, int width)
{
    if (chars.empty())
        line = number;
    for (char c : text) {
        if (is_separator(c))
            continue;
        if (complete(width))
            return "the row has more than " + std::to_string(width) + " characters";
        chars += c;
    }
    return std::nullopt;
}

std::string RowChars::incomplete(int width) const
{
    return "the row is incomplete: " + std::to_string(chars.size()) + " of " + std::to_string(width) + " characters";
}

std::optional<InputValue> input_value(char c)
{
    if (c == '0')
        return InputValue::Zero;
    if (c == '1')
        return InputValue::One;
    if (c == '-' || c == '2')
        return InputValue::Free;
    return std::nullopt;
}

std::optional<OutputValue> output_value(char c, bool offSet)
{
    if (c == '1' || c == '4')
        return OutputValue::On;
    if (c == '-' || c == '2')
        return OutputValue::DontCare;
    if ((c == '0' || c == '3') && offSet)
        return OutputValue::Off;
    if (c == '0' || c == '~' || c == '3')
        return OutputValue::Nothing;
    return std::nullopt;
}

std::string not_an_input(char c) { return std::string("'") + c + "' is not an input value (0, 1, - or 2)"; }

std::string not_an_output(char c)
{
    return std::string("'") + c + "' is not an output value (1, 0, -, ~, 2, 3 or 4)";
}

}  // namespace pla_text

}  // namespace vrx
