#include "input/berkeley_pla.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "input/names.h"
#include "terms/term_text.h"

namespace vrx {

namespace {

std::string at_line(int line, const std::string& text) { return "PLA file, line " + std::to_string(line) + ": " + text; }

using pla_text::words;
constexpr auto parse_count = pla_text::count;

using RawRow = pla_text::RowChars;

class Reader {
public:
    PlaReadResult read(std::string_view text)
    {
        if (!pla_text::for_each_line(text, ended_, [this](std::string_view content, int number) { return line(content, number); }))
            return {std::nullopt, error_};
        if (!partial_.chars.empty())
            return fail(partial_.line, partial_.incomplete(width()));
        if (pla_.inputs == 0 || pla_.outputs == 0)
            return {std::nullopt, "PLA file: .i and .o must declare the numbers of inputs and outputs"};
        if (!finish())
            return {std::nullopt, error_};
        return {std::move(pla_), {}};
    }

private:
    int width() const { return pla_.inputs + pla_.outputs; }

    PlaReadResult fail(int number, const std::string& text)
    {
        error_ = at_line(number, text);
        return {std::nullopt, error_};
    }

    bool error(int number, const std::string& text)
    {
        error_ = at_line(number, text);
        return false;
    }

    bool line(std::string_view text, int number)
    {
        const std::vector<std::string> w = words(text);
        if (w.empty())
            return true;
        if (w.front().front() == '.') {
            if (!partial_.chars.empty())
                return error(partial_.line, "the row is incomplete");
            return keyword(w, text, number);
        }
        return row_chars(text, number);
    }

    bool keyword(const std::vector<std::string>& w, std::string_view text, int number)
    {
        const std::string& key = w.front();
        if (key == ".i" || key == ".o") {
            const bool inputs = key == ".i";
            const std::optional<int> count = parse_count(w);
            if (!count || *count == 0)
                return error(number, key + " needs a positive number");
            if (!rows_.empty())
                return error(number, key + " must come before the rows");
            if (*count > kPlaLimit) {
                error_ = "This PLA file has " + std::to_string(*count) + (inputs ? " inputs" : " outputs") +
                         " (" + key + " " + std::to_string(*count) + "); at most " + std::to_string(kPlaLimit) +
                         " inputs and " + std::to_string(kPlaLimit) + " outputs are supported.";
                return false;
            }
            (inputs ? pla_.inputs : pla_.outputs) = *count;
            return true;
        }
        if (key == ".ilb" || key == ".ob") {
            // The names are the rest of this line only: never read rows as names.
            const auto first = text.find(key) + key.size();
            std::vector<std::string> names = words(text.substr(first));
            (key == ".ilb" ? ilb_ : ob_) = std::move(names);
            (key == ".ilb" ? ilb_line_ : ob_line_) = number;
            return true;
        }
        if (const std::optional<std::string> problem = pla_text::other_keyword(w, pla_.type, ended_))
            return error(number, *problem);
        return true;
    }

    bool row_chars(std::string_view text, int number)
    {
        if (pla_.inputs == 0 || pla_.outputs == 0)
            return error(number, "a row comes before .i and .o");
        if (const std::optional<std::string> problem = partial_.add(text, number, width()))
            return error(number, *problem);
        if (partial_.complete(width())) {
            rows_.push_back(std::move(partial_));
            partial_ = RawRow{};
        }
        return true;
    }

    bool names(std::vector<std::string>& target, const std::vector<std::string>& given, int count, char prefix,
               int number, const char* key)
    {
        if (static_cast<int>(given.size()) > count)
            return error(number, std::string(key) + " lists " + std::to_string(given.size()) + " names for " +
                                     std::to_string(count) + " declared");
        target = given;
        CNames::fill_default_names(target, prefix, count, static_cast<int>(given.size()));
        return true;
    }

    bool finish()
    {
        if (!names(pla_.input_names, ilb_, pla_.inputs, 'X', ilb_line_, ".ilb") ||
            !names(pla_.output_names, ob_, pla_.outputs, 'Z', ob_line_, ".ob"))
            return false;
        pla_.input_names_given = ilb_line_ != 0;
        pla_.output_names_given = ob_line_ != 0;
        for (Cover* c : {&pla_.on, &pla_.dont_care, &pla_.off})
            *c = Cover{{}, pla_.inputs, pla_.outputs};
        for (const RawRow& row : rows_)
            if (!add_row(row))
                return false;
        return true;
    }

    bool add_row(const RawRow& row)
    {
        Cube cube{0, 0, 0};
        for (int i = 0; i < pla_.inputs; ++i) {
            const char c = row.chars[static_cast<std::size_t>(i)];
            const std::uint32_t bit = std::uint32_t{1} << (pla_.inputs - 1 - i);
            const std::optional<pla_text::InputValue> value = pla_text::input_value(c);
            if (!value)
                return error(row.line, pla_text::not_an_input(c));
            if (*value != pla_text::InputValue::Zero)
                cube.data |= bit;
            if (*value != pla_text::InputValue::Free)
                cube.mask |= bit;
        }
        std::uint32_t on = 0;
        std::uint32_t dc = 0;
        std::uint32_t off = 0;
        for (int k = 0; k < pla_.outputs; ++k) {
            const char c = row.chars[static_cast<std::size_t>(pla_.inputs + k)];
            const std::uint32_t bit = std::uint32_t{1} << k;
            const std::optional<pla_text::OutputValue> value = pla_text::output_value(c, pla_.has_off_set());
            if (!value)
                return error(row.line, pla_text::not_an_output(c));
            switch (*value) {
            case pla_text::OutputValue::On: on |= bit; break;
            case pla_text::OutputValue::DontCare: dc |= bit; break;
            case pla_text::OutputValue::Off: off |= bit; break;
            case pla_text::OutputValue::Nothing: break;
            }
        }
        if (on != 0)
            pla_.on.cubes.push_back(Cube{cube.data, cube.mask, on});
        if (dc != 0 && pla_.type != PlaType::F && pla_.type != PlaType::FR)
            pla_.dont_care.cubes.push_back(Cube{cube.data, cube.mask, dc});
        if (off != 0)
            pla_.off.cubes.push_back(Cube{cube.data, cube.mask, off});
        return true;
    }

    BerkeleyPla pla_;
    std::vector<RawRow> rows_;
    RawRow partial_;
    std::vector<std::string> ilb_;
    std::vector<std::string> ob_;
    int ilb_line_ = 0;
    int ob_line_ = 0;
    bool ended_ = false;
    std::string error_;
};

}  // namespace

PlaReadResult read_berkeley_pla(std::string_view text) { return Reader().read(text); }

std::string dont_care_output_text(const Cube& cube, int outputs)
{
    std::string text = output_part_text(cube.outputs, outputs);
    std::replace(text.begin(), text.end(), '1', '-');
    return text;
}

std::string write_berkeley_pla(const BerkeleyPla& header, const Cover& f, const Cover& d)
{
    std::string out = ".i " + std::to_string(header.inputs) + "\n.o " + std::to_string(header.outputs) + "\n";
    const auto list = [&](const char* key, const std::vector<std::string>& names) {
        out += key;
        for (const std::string& name : names)
            out += ' ' + name;
        out += '\n';
    };
    if (header.input_names_given)
        list(".ilb", header.input_names);
    if (header.output_names_given)
        list(".ob", header.output_names);
    if (!d.cubes.empty())
        out += ".type fd\n";
    out += ".p " + std::to_string(f.cubes.size() + d.cubes.size()) + "\n";
    for (const Cube& c : f.cubes)
        out += cube_text(c, header.inputs, header.outputs) + '\n';
    for (const Cube& c : d.cubes)
        out += input_part_text(c.data, c.mask, header.inputs) + ' ' + dont_care_output_text(c, header.outputs) + '\n';
    out += ".e\n";
    return out;
}

namespace pla_text {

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

std::optional<std::string> other_keyword(const std::vector<std::string>& w, PlaType& type, bool& ended)
{
    const std::string& key = w.front();
    if (key == ".p")
        return count(w) ? std::nullopt : std::optional<std::string>(".p needs a number");
    if (key == ".type") {
        if (w.size() != 2)
            return ".type needs one of f, fd, fr, fdr";
        const std::optional<PlaType> named = type_of(w[1]);
        if (!named)
            return ".type " + w[1] + " is not supported (f, fd, fr or fdr)";
        type = *named;
        return std::nullopt;
    }
    if (key == ".e" || key == ".end") {
        ended = true;
        return std::nullopt;
    }
    return "the keyword " + key + " is not supported";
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
