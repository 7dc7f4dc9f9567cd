#include "sequential/disjoint_table_columns.h"

#include <map>

#include "sequential/column_split.h"
#include "terms/bits.h"

namespace vrx {

namespace {

// Output character k of a packed row: (value, care), '-' kept as (1, 0).
void set_output(StateRow& row, int k, char ch) {
    const auto word = static_cast<std::size_t>(k / 32);
    const std::uint32_t bit = std::uint32_t{1} << (k % 32);
    row.outValue[word] = ch == '0' ? row.outValue[word] & ~bit : row.outValue[word] | bit;
    row.outCare[word] = ch == '-' ? row.outCare[word] & ~bit : row.outCare[word] | bit;
}

}  // namespace

std::optional<std::string> MakeColumnsDisjoint(CState& table) {
    StateTableParams& p = table.params;
    if (!table.HasColumnConflict(full_mask(p.columnCount))) return std::nullopt;
    const int n = p.inputCount;
    const int m = p.outputCount;
    const std::uint32_t inputs = full_mask(n);
    std::vector<InputCube> headings;
    for (int j = 0; j < p.columnCount; ++j) {
        const auto uj = static_cast<std::size_t>(j);
        headings.push_back({table.headingValues[uj] & table.headingMasks[uj] & inputs, table.headingMasks[uj] & inputs});
    }

    // Each row's columns that say something, numbered by what they say.
    std::map<std::pair<int, std::string>, int> behaviours;
    std::vector<std::vector<CubeBehaviour>> perRow(table.rows.size());
    for (std::size_t s = 0; s < table.rows.size(); ++s)
        for (int j = 0; j < p.columnCount; ++j) {
            const int next = table.rows[s].next[static_cast<std::size_t>(j)];
            const std::string outputs = p.moore() ? std::string() : PackedOutputText(table.rows[s], m, j);
            if (next < 0 && outputs.find_first_not_of('-') == std::string::npos) continue;
            const int id = behaviours.emplace(std::pair{next, outputs}, static_cast<int>(behaviours.size())).first->second;
            perRow[s].push_back({headings[static_cast<std::size_t>(j)], id, j});
        }
    const std::vector<InputCube> columns = SplitIntoColumns(n, perRow, kMaxColumns);
    if (columns.size() > static_cast<std::size_t>(kMaxColumns))
        return "The column headings overlap, and as disjoint columns the table would need more than " +
               std::to_string(kMaxColumns) + " columns";

    for (StateRow& row : table.rows) {
        StateRow disjoint;
        disjoint.name = row.name;
        if (p.moore()) {
            disjoint.outValue = row.outValue;
            disjoint.outCare = row.outCare;
            disjoint.specifiedColumns = row.specifiedColumns;
        }
        for (std::size_t k = 0; k < columns.size(); ++k) {
            std::string outputs(static_cast<std::size_t>(m), '-');
            for (int j = 0; j < p.columnCount; ++j) {
                if (!cubes_meet(columns[k], headings[static_cast<std::size_t>(j)])) continue;
                const int next = row.next[static_cast<std::size_t>(j)];
                if (next >= 0) disjoint.next[k] = static_cast<std::int16_t>(next);
                if (p.moore()) continue;
                const std::string said = PackedOutputText(row, m, j);
                for (std::size_t o = 0; o < outputs.size(); ++o)
                    if (said[o] != '-') outputs[o] = said[o];
            }
            if (p.moore()) continue;
            for (int o = 0; o < m; ++o) set_output(disjoint, static_cast<int>(k) * m + o, outputs[static_cast<std::size_t>(o)]);
            if (outputs.find_first_not_of('-') != std::string::npos) SetBit(disjoint.specifiedColumns, static_cast<int>(k));
        }
        row = disjoint;
    }
    p.columnCount = static_cast<std::uint8_t>(columns.size());
    p.headingMode = heading_mode::Entered;
    table.headingValues.clear();
    table.headingMasks.clear();
    for (const InputCube& column : columns) {
        table.headingValues.push_back(column.value | (~column.care & inputs));
        table.headingMasks.push_back(column.care);
    }
    return std::nullopt;
}

}  // namespace vrx
