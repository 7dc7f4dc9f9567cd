#include "input/berkeley_pla.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "input/names.h"
#include "terms/term_text.h"

namespace vrx {

namespace {

std::string at_line(int line, const std::string& text) { return "PLA file, line " + std::to_string(line) + ": " + text; }

using pla_text::is_separator;
using pla_text::words;
constexpr auto parse_count = pla_text::count;

struct RawRow {
    std::string chars;
    int line = 0;
};

class Reader {
public:
    PlaReadResult read(std::string_view text)
    {
        int number = 0;
        std::size_t start = 0;
        while (start <= text.size() && !ended_) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos)
                end = text.size();
            ++number;
            if (!line(text.substr(start, end - start), number))
                return {std::nullopt, error_};
            start = end + 1;
        }
        if (!partial_.chars.empty())
            return fail(partial_.line, "the row is incomplete: " + std::to_string(partial_.chars.size()) +
                                           " of " + std::to_string(width()) + " characters");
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
        if (const auto hash = text.find('#'); hash != std::string_view::npos)
            text = text.substr(0, hash);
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
        if (key == ".p") {
            if (!parse_count(w))
                return error(number, ".p needs a number");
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
        if (key == ".type") {
            if (w.size() != 2)
                return error(number, ".type needs one of f, fd, fr, fdr");
            const std::optional<PlaType> type = pla_text::type_of(w[1]);
            if (!type)
                return error(number, ".type " + w[1] + " is not supported (f, fd, fr or fdr)");
            pla_.type = *type;
            return true;
        }
        if (key == ".e" || key == ".end") {
            ended_ = true;
            return true;
        }
        return error(number, "the keyword " + key + " is not supported");
    }

    bool row_chars(std::string_view text, int number)
    {
        if (pla_.inputs == 0 || pla_.outputs == 0)
            return error(number, "a row comes before .i and .o");
        if (partial_.chars.empty())
            partial_.line = number;
        for (char c : text) {
            if (is_separator(c))
                continue;
            if (static_cast<int>(partial_.chars.size()) == width())
                return error(number, "the row has more than " + std::to_string(width()) + " characters");
            partial_.chars += c;
        }
        if (static_cast<int>(partial_.chars.size()) == width()) {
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
            if (c == '1')
                cube.data |= bit, cube.mask |= bit;
            else if (c == '0')
                cube.mask |= bit;
            else if (c == '-' || c == '2')
                cube.data |= bit;
            else
                return error(row.line, std::string("'") + c + "' is not an input value (0, 1, - or 2)");
        }
        const bool off_set = pla_.has_off_set();
        std::uint32_t on = 0;
        std::uint32_t dc = 0;
        std::uint32_t off = 0;
        for (int k = 0; k < pla_.outputs; ++k) {
            const char c = row.chars[static_cast<std::size_t>(pla_.inputs + k)];
            const std::uint32_t bit = std::uint32_t{1} << k;
            if (c == '1' || c == '4')
                on |= bit;
            else if (c == '-' || c == '2')
                dc |= bit;
            else if ((c == '0' || c == '3') && off_set)
                off |= bit;
            else if (c != '0' && c != '~' && c != '3')
                return error(row.line, std::string("'") + c + "' is not an output value (1, 0, -, ~, 2, 3 or 4)");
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

}  // namespace pla_text

}  // namespace vrx
