#include "input/berkeley_pla.h"

#include <algorithm>

#include "input/names.h"
#include "terms/term_text.h"

namespace vrx {

namespace {

// The desktop reads files of at most kPlaLimit inputs and outputs; it gathers the rows first and
// reads their values once the names are known to be right, so a names problem is told first.
std::optional<std::string> too_wide(const std::string& key, int count, int)
{
    if (count <= kPlaLimit)
        return std::nullopt;
    return "This PLA file has " + std::to_string(count) + (key == ".i" ? " inputs" : " outputs") + " (" + key + " " +
           std::to_string(count) + "); at most " + std::to_string(kPlaLimit) + " inputs and " +
           std::to_string(kPlaLimit) + " outputs are supported.";
}

// The names a file gives, the rest named by default; the problem when it gives too many.
std::optional<std::string> complete_names(std::vector<std::string>& target, const std::vector<std::string>& given,
                                          int count, char prefix, int line, const char* key)
{
    if (static_cast<int>(given.size()) > count)
        return pla_text::at_line(line, std::string(key) + " lists " + std::to_string(given.size()) + " names for " +
                                           std::to_string(count) + " declared");
    target = given;
    CNames::fill_default_names(target, prefix, count, static_cast<int>(given.size()));
    return std::nullopt;
}

// Adds one row's cubes to the PLA's covers; the problem of a character that is no value.
std::optional<std::string> add_row(BerkeleyPla& pla, const PlaHeader& header, const std::string& chars)
{
    Cube cube{0, 0, 0};
    std::uint32_t on = 0;
    std::uint32_t dc = 0;
    std::uint32_t off = 0;
    const auto input = [&](int i, pla_text::InputValue value) {
        const std::uint32_t bit = std::uint32_t{1} << (header.inputs - 1 - i);
        if (value != pla_text::InputValue::Zero)
            cube.data |= bit;
        if (value != pla_text::InputValue::Free)
            cube.mask |= bit;
    };
    const auto output = [&](int k, pla_text::OutputValue value) {
        const std::uint32_t bit = std::uint32_t{1} << k;
        switch (value) {
        case pla_text::OutputValue::On: on |= bit; break;
        case pla_text::OutputValue::DontCare: dc |= bit; break;
        case pla_text::OutputValue::Off: off |= bit; break;
        case pla_text::OutputValue::Nothing: break;
        }
    };
    if (std::optional<std::string> problem = pla_text::decode_row(chars, header, input, output))
        return problem;
    if (on != 0)
        pla.on.cubes.push_back(Cube{cube.data, cube.mask, on});
    if (dc != 0 && header.keeps_dont_cares())
        pla.dont_care.cubes.push_back(Cube{cube.data, cube.mask, dc});
    if (off != 0)
        pla.off.cubes.push_back(Cube{cube.data, cube.mask, off});
    return std::nullopt;
}

}  // namespace

PlaReadResult read_berkeley_pla(std::string_view text)
{
    std::vector<pla_text::RowChars> rows;
    const PlaScan scan = scan_pla(text, PlaScanRules{too_wide, false}, [&](const PlaHeader&, const pla_text::RowChars& row) {
        rows.push_back(row);
        return std::optional<std::string>();
    });
    if (!scan.header)
        return {std::nullopt, scan.error};
    const PlaHeader& header = *scan.header;
    BerkeleyPla pla;
    pla.inputs = header.inputs;
    pla.outputs = header.outputs;
    pla.type = header.type;
    if (auto problem = complete_names(pla.input_names, header.input_names, header.inputs, 'X', header.input_names_line, ".ilb"))
        return {std::nullopt, *problem};
    if (auto problem = complete_names(pla.output_names, header.output_names, header.outputs, 'Z', header.output_names_line, ".ob"))
        return {std::nullopt, *problem};
    pla.input_names_given = header.input_names_line != 0;
    pla.output_names_given = header.output_names_line != 0;
    for (Cover* c : {&pla.on, &pla.dont_care, &pla.off})
        *c = Cover{{}, pla.inputs, pla.outputs};
    for (const pla_text::RowChars& row : rows)
        if (std::optional<std::string> problem = add_row(pla, header, row.chars))
            return {std::nullopt, pla_text::at_line(row.line, *problem)};
    return {std::move(pla), {}};
}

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


}  // namespace vrx
