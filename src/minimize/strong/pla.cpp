/*
 * Turns PLA text into on, don't-care and off cube sets, writes a cover back as text, and checks a
 * minimized cover against its source. Reading is one pass: the scan hands each row to add_row,
 * which appends to the Pla under construction, and the header's facts are copied in once the scan
 * ends. Both checks take their don't-cares from dont_cares and ask whether single cubes lie inside
 * a union of cubes, so neither needs to list points.
 */
#include "minimize/strong/pla.h"

#include "minimize/strong/espresso.h"

namespace vrx::wide {

namespace {

// Any width a real file has, but not one whose every cube alone would exhaust memory.
std::optional<std::string> too_wide(const std::string& key, int count, int line)
{
    if (count <= kWidePlaLimit)
        return std::nullopt;
    return pla_text::at_line(line, key + " " + std::to_string(count) + " is more than the " +
                                       std::to_string(kWidePlaLimit) + " this reader takes");
}

// Adds one row's cubes to the PLA's sets as it comes; the problem of a character that is no value.
std::optional<std::string> add_row(Pla& pla, const PlaHeader& header, const std::string& chars)
{
    const Layout layout(header.inputs, header.outputs);
    // No input is restricted at first, so only a One or Zero narrows its field; any other value
    // leaves the input free.
    Cube inputs = layout.universal(false);
    const auto input = [&](int i, pla_text::InputValue value) {
        if (value == pla_text::InputValue::One)
            layout.set_field(inputs, i, 2);
        else if (value == pla_text::InputValue::Zero)
            layout.set_field(inputs, i, 1);
    };
    Cube on, dc, off;  // the row's inputs with its on-set, don't-care and off-set outputs
    const auto output = [&](int k, pla_text::OutputValue value) {
        if (k == 0)  // every input is read before the first output
            on = dc = off = inputs;
        switch (value) {
        case pla_text::OutputValue::On: layout.set_output(on, k, true); break;
        case pla_text::OutputValue::DontCare: layout.set_output(dc, k, true); break;
        case pla_text::OutputValue::Off: layout.set_output(off, k, true); break;
        case pla_text::OutputValue::Nothing: break;
        }
    };
    // Returning here, before the sets are touched, means a row that fails to decode adds nothing
    // to them.
    if (std::optional<std::string> problem = pla_text::decode_row(chars, header, input, output))
        return problem;
    // One row can give up to three cubes with the same inputs: outputs read as On, DontCare and
    // Off put one output in each. A cube left without outputs is not stored.
    if (!layout.outputs_empty(on))
        pla.on.push_back(std::move(on));
    if (!layout.outputs_empty(dc) && header.keeps_dont_cares())
        pla.dont_care.push_back(std::move(dc));
    if (!layout.outputs_empty(off))
        pla.off.push_back(std::move(off));
    return std::nullopt;
}

Cubes joined(Cubes a, const Cubes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The pointers borrow from both lists, so these must outlive the result and must not grow while it
// is in use.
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

PlaRead read_pla(std::string_view text)
{
    Pla pla;
    const PlaScan scan = scan_pla(text, PlaScanRules{too_wide, true}, [&pla](const PlaHeader& header, const pla_text::RowChars& row) {
        return add_row(pla, header, row.chars);
    });
    // Without a header the sizes are unknown, so the caller gets the scan's error and no Pla.
    if (!scan.header)
        return {std::nullopt, scan.error, {}};
    pla.inputs = scan.header->inputs;
    pla.outputs = scan.header->outputs;
    pla.type = scan.header->type;
    pla.input_names = scan.header->input_names;
    pla.output_names = scan.header->output_names;
    pla.input_names_given = scan.header->input_names_line != 0;
    pla.output_names_given = scan.header->output_names_line != 0;
    std::vector<std::string> warnings;
    const auto check_count = [&](const char* key, std::size_t names, int declared, int line, const char* what) {
        if (line != 0 && names != static_cast<std::size_t>(declared))
            warnings.push_back(pla_text::at_line(line, std::string(key) + " names " + std::to_string(names) + " of the " +
                                                           std::to_string(declared) + " " + what +
                                                           "; the result leaves the list out"));
    };
    check_count(".ilb", pla.input_names.size(), pla.inputs, scan.header->input_names_line, "inputs");
    check_count(".ob", pla.output_names.size(), pla.outputs, scan.header->output_names_line, "outputs");
    return {std::move(pla), {}, std::move(warnings)};
}

Cubes dont_cares(const Pla& pla)
{
    // When the source has an off-set, the stored don't-care cubes are not used: D is computed per
    // output as whatever neither the on-set nor the off-set covers.
    if (!pla.has_off_set())
        return pla.dont_care;
    return *complement_per_output(pla.layout(), joined(pla.on, pla.off));
}

std::string row_text(const Layout& layout, const Cube& c)
{
    std::string text;
    // The field value indexes the string, matching add_row: 1 prints 0, 2 prints 1, 3 prints a
    // dash, and an empty field shows as a question mark. Fields 2, 3, 1 with the first of two
    // outputs give "1-0 10".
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

// Checks containment both ways: the result within F and D, then F within the result and D. With F
// = 11 and D = 10, the result 1- passes both. On failure `problem` names the first offending cube;
// on success it is left untouched.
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
    // D counts as cover here, so a part of F that is also don't-care may be missing from the
    // result.
    for (const Cube& c : source.on)
        if (!is_covered(layout, c, result_dc)) {
            problem = "the cube of F is not covered: " + row_text(layout, c);
            return false;
        }
    return true;
}

// Raising one input at a time is enough, because a cube freed in several inputs contains each cube
// freed in just one of them. With F = 11 and D = 10, the cube 11 is listed, since 1- still fits.
// Only inputs are tried; a cube that could take another output is not reported.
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
                // One input that can be freed settles it, so each cube of the result is listed at
                // most once.
                break;
            }
        }
    return rows;
}

}  // namespace vrx::wide
