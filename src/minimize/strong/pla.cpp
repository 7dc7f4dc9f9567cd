#include "minimize/strong/pla.h"


#include "minimize/strong/espresso.h"

namespace vrx::wide {

namespace {

using pla_text::words;
constexpr auto parse_count = pla_text::count;

class Reader {
public:
    PlaRead read(std::string_view text)
    {
        if (!pla_text::for_each_line(text, ended_, [this](std::string_view content, int number) { return line(content, number); }))
            return {std::nullopt, error_};
        if (!partial_.chars.empty())
            return fail(partial_.line, partial_.incomplete(width()));
        if (pla_.inputs == 0 || pla_.outputs == 0)
            return {std::nullopt, "PLA file: .i and .o must declare the numbers of inputs and outputs"};
        return {std::move(pla_), {}};
    }

private:
    int width() const { return pla_.inputs + pla_.outputs; }

    PlaRead fail(int number, const std::string& text)
    {
        error(number, text);
        return {std::nullopt, error_};
    }

    bool error(int number, const std::string& text)
    {
        error_ = "PLA file, line " + std::to_string(number) + ": " + text;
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
        // A title: a bare line before anything else of the file.
        if (number_of_lines_read_ == 0) {
            ++number_of_lines_read_;
            return true;
        }
        ++number_of_lines_read_;
        return row_chars(text, number);
    }

    bool keyword(const std::vector<std::string>& w, std::string_view text, int number)
    {
        ++number_of_lines_read_;
        const std::string& key = w.front();
        if (key == ".i" || key == ".o") {
            const std::optional<int> count = parse_count(w);
            if (!count || *count == 0)
                return error(number, key + " needs a positive number");
            if (rows_ > 0)
                return error(number, key + " must come before the rows");
            // Any width a real file has, but not one whose every cube alone would exhaust memory.
            if (*count > kWidePlaLimit)
                return error(number, key + " " + std::to_string(*count) + " is more than the " +
                                         std::to_string(kWidePlaLimit) + " this reader takes");
            (key == ".i" ? pla_.inputs : pla_.outputs) = *count;
            return true;
        }
        if (key == ".ilb" || key == ".ob") {
            const auto first = text.find(key) + key.size();
            (key == ".ilb" ? pla_.input_names : pla_.output_names) = words(text.substr(first));
            (key == ".ilb" ? pla_.input_names_given : pla_.output_names_given) = true;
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
            if (!add_row(partial_.chars, partial_.line))
                return false;
            partial_ = pla_text::RowChars{};
            ++rows_;
        }
        return true;
    }

    bool add_row(const std::string& chars, int number)
    {
        const Layout layout = pla_.layout();
        Cube inputs = layout.universal(false);
        for (int i = 0; i < pla_.inputs; ++i) {
            const char c = chars[static_cast<std::size_t>(i)];
            const std::optional<pla_text::InputValue> value = pla_text::input_value(c);
            if (!value)
                return error(number, pla_text::not_an_input(c));
            if (*value == pla_text::InputValue::One)
                layout.set_field(inputs, i, 2);
            else if (*value == pla_text::InputValue::Zero)
                layout.set_field(inputs, i, 1);
        }
        Cube on = inputs;
        Cube dc = inputs;
        Cube off = inputs;
        for (int k = 0; k < pla_.outputs; ++k) {
            const char c = chars[static_cast<std::size_t>(pla_.inputs + k)];
            const std::optional<pla_text::OutputValue> value = pla_text::output_value(c, pla_.has_off_set());
            if (!value)
                return error(number, pla_text::not_an_output(c));
            switch (*value) {
            case pla_text::OutputValue::On: layout.set_output(on, k, true); break;
            case pla_text::OutputValue::DontCare: layout.set_output(dc, k, true); break;
            case pla_text::OutputValue::Off: layout.set_output(off, k, true); break;
            case pla_text::OutputValue::Nothing: break;
            }
        }
        if (!layout.outputs_empty(on))
            pla_.on.push_back(std::move(on));
        if (!layout.outputs_empty(dc) && pla_.type != PlaType::F && pla_.type != PlaType::FR)
            pla_.dont_care.push_back(std::move(dc));
        if (!layout.outputs_empty(off))
            pla_.off.push_back(std::move(off));
        return true;
    }

    Pla pla_;
    pla_text::RowChars partial_;
    int rows_ = 0;
    int number_of_lines_read_ = 0;
    bool ended_ = false;
    std::string error_;
};

Cubes joined(Cubes a, const Cubes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<const Cube*> pointers(const Cubes& a, const Cubes& b)
{
    std::vector<const Cube*> out;
    for (const Cube& c : a)
        out.push_back(&c);
    for (const Cube& c : b)
        out.push_back(&c);
    return out;
}

}  // namespace

PlaRead read_pla(std::string_view text) { return Reader().read(text); }

Cubes dont_cares(const Pla& pla)
{
    if (!pla.has_off_set())
        return pla.dont_care;
    return *complement_per_output(pla.layout(), joined(pla.on, pla.off));
}

std::string row_text(const Layout& layout, const Cube& c)
{
    std::string text;
    for (int i = 0; i < layout.inputs(); ++i)
        text += "?01-"[layout.field(c, i)];
    text += ' ';
    for (int k = 0; k < layout.outputs(); ++k)
        text += layout.has_output(c, k) ? '1' : '0';
    return text;
}

std::string write_pla(const Pla& header, const Cubes& f)
{
    const Layout layout = header.layout();
    std::string out = ".i " + std::to_string(header.inputs) + "\n.o " + std::to_string(header.outputs) + "\n";
    const auto list = [&](const char* key, const std::vector<std::string>& names) {
        out += key;
        for (const std::string& name : names)
            out += ' ' + name;
        out += '\n';
    };
    // A list that names fewer or more variables than declared is left out: readers take names
    // word by word up to the count, so a short list would swallow the lines after it.
    if (header.input_names_given && header.input_names.size() == static_cast<std::size_t>(header.inputs))
        list(".ilb", header.input_names);
    if (header.output_names_given && header.output_names.size() == static_cast<std::size_t>(header.outputs))
        list(".ob", header.output_names);
    out += ".p " + std::to_string(f.size()) + "\n";
    for (const Cube& c : f)
        out += row_text(layout, c) + '\n';
    out += ".e\n";
    return out;
}

bool equal_on_care_set(const Pla& source, const Cubes& result, std::string& problem)
{
    const Layout layout = source.layout();
    const Cubes d = dont_cares(source);
    const std::vector<const Cube*> on_dc = pointers(source.on, d);
    const std::vector<const Cube*> result_dc = pointers(result, d);
    for (const Cube& c : result)
        if (!is_covered(layout, c, on_dc)) {
            problem = "the result's cube is not in F or D: " + row_text(layout, c);
            return false;
        }
    for (const Cube& c : source.on)
        if (!is_covered(layout, c, result_dc)) {
            problem = "the cube of F is not covered: " + row_text(layout, c);
            return false;
        }
    return true;
}

std::vector<std::string> cubes_not_prime(const Pla& source, const Cubes& result)
{
    const Layout layout = source.layout();
    const Cubes d = dont_cares(source);
    const std::vector<const Cube*> on_dc = pointers(source.on, d);
    std::vector<std::string> rows;
    for (const Cube& c : result)
        for (int i = 0; i < layout.inputs(); ++i) {
            if (layout.field(c, i) == 3)
                continue;
            Cube wider = c;
            layout.set_field(wider, i, 3);
            if (is_covered(layout, wider, on_dc)) {
                rows.push_back(row_text(layout, c));
                break;
            }
        }
    return rows;
}

}  // namespace vrx::wide
