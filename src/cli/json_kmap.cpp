// The JSON of Karnaugh maps (kind 8): the graph window's part, then the map's own fields:
//   "diagonal"  true for the Diagonal 5-variable form (the stored form byte 1)
//   "values"    one character per cell in minterm order: '1', '0', 'X', or '.' for empty
//   "shown"     one '1' or '0' per cell: whether the value is drawn (implied values are not)
//   "selected"  one '1' or '0' per cell
//   "loops"     in drawing order, each {"mask": M, "data": D, "level": L}: the product term
//               (mask bit set for a literal, variable 1 the highest of n bits) and the inset
//               level 0 to 4; the loop's cells are the term's
//   "equation"  the equation pane's text as stored (CR LF line ends)

#include "cli/json_graph.h"
#include "kmap/kmap_payload.h"

namespace vrx::cli {

namespace {

bool handles(DocKind kind) { return kind == DocKind::KMap; }

char value_char(CellValue value)
{
    const char c = cell_char(value);
    return c == ' ' ? '.' : c;
}

void write(const VlxDocument& doc, bool, Json& json)
{
    const auto& payload = std::get<KMapPayload>(doc.payload);
    write_graph_window_json(payload.window, json);
    const KMapData& map = payload.map;
    std::string values, shown, selected;
    for (const KMapCellRecord& cell : map.cells) {
        values += value_char(cell.value);
        shown += cell.shown ? '1' : '0';
        selected += cell.selected ? '1' : '0';
    }
    Json loops = Json::array();
    for (const KMapLoopRecord& loop : map.loops)
        loops.push_back({{"mask", loop.mask}, {"data", loop.data}, {"level", loop.level}});
    Json& fields = json["fields"];
    fields["diagonal"] = map.form == 1;
    fields["values"] = values;
    fields["shown"] = shown;
    fields["selected"] = selected;
    fields["loops"] = loops;
    fields["equation"] = utf8_text(map.equation);
}

// A string of one character per cell, each among `allowed`.
std::string cell_string(const Json& fields, std::string_view key, std::size_t cells, std::string_view allowed)
{
    const std::string text = text_member(fields, key, "fields");
    if (text.size() != cells || text.find_first_not_of(allowed) != std::string::npos)
        throw JsonError(path("fields", key) + " must hold " + std::to_string(cells) + " characters of \"" +
                        std::string(allowed) + "\", one per cell");
    return text;
}

CellValue value_of(char c)
{
    switch (c) {
    case '1':
        return CellValue::One;
    case '0':
        return CellValue::Zero;
    case 'X':
        return CellValue::X;
    default:
        return CellValue::Empty;
    }
}

void read(const Json& json, VlxDocument& doc)
{
    auto& payload = std::get<KMapPayload>(doc.payload);
    payload.window.params.kind = DocKind::KMap;
    read_graph_window_json(json, payload.window);
    const int variables = payload.window.params.inputCount;
    if (variables < kMinMapVariables || variables > kMaxMapVariables)
        throw JsonError("parameters.inputs must be 3, 4 or 5 for a Karnaugh map");
    const Json& fields = object_member(json, "fields", "");
    KMapData& map = payload.map;
    map.form = bool_member(fields, "diagonal", "fields") ? 1 : 0;
    const std::size_t cells = std::size_t{1} << variables;
    const std::string values = cell_string(fields, "values", cells, "10X.");
    const std::string shown = cell_string(fields, "shown", cells, "01");
    const std::string selected = cell_string(fields, "selected", cells, "01");
    map.cells.clear();
    for (std::size_t m = 0; m < cells; ++m)
        map.cells.push_back({value_of(values[m]), shown[m] == '1', selected[m] == '1'});

    const KMapLayout layout = KMapLayout::from_form_byte(variables, map.form);
    const Json& loops = array_member(fields, "loops", "fields");
    map.loops.clear();
    for (std::size_t i = 0; i < loops.size(); ++i) {
        const std::string where = path("fields.loops", i);
        KMapLoopRecord loop;
        loop.mask = static_cast<std::uint8_t>(integer_member(loops[i], "mask", 0, (1 << variables) - 1, where));
        loop.data = static_cast<std::uint8_t>(integer_member(loops[i], "data", 0, 255, where));
        loop.level = static_cast<std::uint8_t>(integer_member(loops[i], "level", 0, kMaxLoopLevel, where));
        const CKMapLoop cells_of_term = loop_of_term(ChartTerm{loop.data, loop.mask, 0, 0}, layout);
        loop.grid.assign(cells_of_term.grid.begin(), cells_of_term.grid.end());
        map.loops.push_back(std::move(loop));
    }
    map.equation = text_member(fields, "equation", "fields");
}

}  // namespace

JsonMapping kmap_json_mapping() { return {handles, write, read}; }

}  // namespace vrx::cli
