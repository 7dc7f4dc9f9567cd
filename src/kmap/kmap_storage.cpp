/*
 * Converts a Karnaugh map between three shapes: the archive's bytes, the plain records of KMapData
 * and the live CKMap. Reading rebuilds what the layout and the loops' terms imply and compares it
 * with the stored bytes, so records that disagree with themselves fail the reader. Writing uses
 * the same field order, and any change to one side has to be made in the other. The cells carry no
 * number of their own: their index in the vector is the minterm.
 */
#include "kmap/kmap_storage.h"

#include <algorithm>
#include <map>
#include <utility>

#include "kmap/ckmap.h"
#include "terms/bits.h"

namespace vrx {

namespace {

// One value byte, three filler bytes, three 32-bit place fields and two 32-bit flags: 1 + 3 + 12 +
// 8 = 24.
constexpr std::size_t kCellRecordSize = 24;
constexpr std::size_t kLoopRecordSize = kGridSize + 3;

// Counts the different product terms: each variable is plain, complemented or absent, so 4
// variables give 3 * 3 * 3 * 3 = 81 and 5 give 243.
std::uint32_t power_of_three(int exponent)
{
    std::uint32_t power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 3;
    return power;
}

// Tested on the raw byte, before the cast to CellValue: a 3, for example, is refused.
bool valid_value(std::uint8_t value) { return value <= 2 || value == 255; }

CKMapLoop loop_of_record(const KMapLoopRecord& record)
{
    CKMapLoop loop;
    // Copies as many bytes as the record has, so a record's grid must not be longer than the
    // loop's.
    std::copy(record.grid.begin(), record.grid.end(), loop.grid.begin());
    loop.level = record.level;
    loop.mask = record.mask;
    loop.data = record.data;
    return loop;
}

}  // namespace

// A failure does not leave the function at once. Each later check and loop asks in.ok() first, so
// none of them judges values that came from a failed read.
void KMapData::read(ArchiveReader& in, int variables)
{
    form = in.u8("map form");
    if (in.ok() && form > 1)
        in.fail("The map form " + std::to_string(form) + " is neither 0 nor 1.");
    const KMapLayout layout = KMapLayout::from_form_byte(variables, form);
    // Form 1 is accepted only with the largest variable count, so a 4-variable map with form 1
    // fails here. So does a layout that came back with another number of variables than was asked
    // for.
    if (in.ok() && (variables != layout.variables() || (form == 1 && variables != kMaxMapVariables)))
        in.fail("A Karnaugh map of " + std::to_string(variables) + " variables in this form is not possible.");
    const std::uint32_t count = in.count("map cells", kCellRecordSize);
    if (in.ok() && count != static_cast<std::uint32_t>(layout.cell_count()))
        in.fail("The map holds " + std::to_string(count) + " cells instead of " +
                std::to_string(layout.cell_count()) + ".");
    cells.clear();
    for (int m = 0; in.ok() && m < layout.cell_count(); ++m) {
        const std::uint8_t value = in.u8("cell value");
        // The three filler bytes are read only to step over them; write puts zeros there, whatever
        // they held before.
        in.u8("cell");
        in.u8("cell");
        in.u8("cell");
        // The braces matter: they guarantee that the three reads run from left to right, which the
        // arguments of an ordinary call would not.
        const CellPlace place{in.i32("cell column"), in.i32("cell row"), in.i32("cell triangle")};
        const std::uint32_t shown = in.u32("cell flags");
        const std::uint32_t selected = in.u32("cell flags");
        if (!in.ok())
            break;
        if (!valid_value(value) || place != layout.place(m) || shown > 1 || selected > 1) {
            in.fail("The record of cell " + std::to_string(m) + " is damaged.");
            break;
        }
        cells.push_back({static_cast<CellValue>(value), shown == 1, selected == 1});
    }

    const std::uint32_t loop_count = in.count("loops", 1);
    // Every loop is the loop of a different term, so a map has at most 3^n of them; more, or
    // a repeated one, is damage (and would make leveling the loops needlessly slow).
    const std::uint32_t distinct_terms = power_of_three(variables);
    if (in.ok() && loop_count > distinct_terms)
        in.fail("The map holds " + std::to_string(loop_count) + " loops; a map of " + std::to_string(variables) +
                " variables has only " + std::to_string(distinct_terms) + " different loops.");
    std::map<std::pair<std::uint8_t, std::uint8_t>, std::uint32_t> seen;  // (mask, data on it) -> loop number
    loops.clear();
    for (std::uint32_t i = 0; in.ok() && i < loop_count; ++i) {
        // Asks for the whole grid at once so that a file cut off here fails with this message. The
        // three bytes after the grid are left to the in.ok() test below.
        if (in.remaining() < kGridSize) {
            in.fail(std::string(kLoopEndOfFile));
            break;
        }
        KMapLoopRecord record;
        for (auto& byte : record.grid)
            byte = in.u8("loop grid");
        record.level = in.u8("loop level");
        record.mask = in.u8("loop mask");
        record.data = in.u8("loop data");
        if (!in.ok())
            break;
        // The grid must be exactly the cells of the loop's term (the level is only drawing).
        const ChartTerm term{record.data, record.mask, 0, 0};
        const CKMapLoop expected = loop_of_term(term, layout);
        // A mask bit above the map's variables is refused too: with 4 variables the mask can be at
        // most 15.
        if ((record.mask & ~full_mask(variables)) != 0 ||
            !std::equal(record.grid.begin(), record.grid.end(), expected.grid.begin())) {
            in.fail("Loop " + std::to_string(i + 1) + " does not match its cells.");
            break;
        }
        // Data bits outside the mask do not belong to the term, so they are cleared for the key.
        // With mask 12, data 4 and data 5 both give (12, 4), and the second loop is reported as a
        // repeat. Loop numbers count from 1, as in the messages.
        const auto [earlier, fresh] = seen.emplace(std::pair{record.mask, std::uint8_t(record.data & record.mask)}, i + 1);
        if (!fresh) {
            in.fail("Loop " + std::to_string(i + 1) + " repeats loop " + std::to_string(earlier->second) + ".");
            break;
        }
        loops.push_back(std::move(record));
    }
    // A loop's level only says how far in it is drawn; the map recomputes it from the loops'
    // order whenever it takes them, so the stored one is read as the map would set it.
    std::vector<CKMapLoop> drawn;
    for (const KMapLoopRecord& record : loops)
        drawn.push_back(loop_of_record(record));
    assign_levels(drawn);
    // Levels are matched by index, so drawn must keep the order of loops.
    for (std::size_t i = 0; i < loops.size(); ++i)
        loops[i].level = drawn[i].level;
    equation = in.edit_text("equation text");
}

// The places are computed from the layout, not taken from the records. The cells must therefore be
// complete and in minterm order, and the form must suit the variable count, or read will refuse
// the result.
void KMapData::write(ArchiveWriter& out, int variables) const
{
    const KMapLayout layout = KMapLayout::from_form_byte(variables, form);
    out.u8(form);
    out.count(cells.size());
    for (std::size_t m = 0; m < cells.size(); ++m) {
        const CellPlace place = layout.place(static_cast<int>(m));
        out.u8(static_cast<std::uint8_t>(cells[m].value));
        out.u8(0);
        out.u8(0);
        out.u8(0);
        out.i32(place.column);
        out.i32(place.row);
        out.i32(place.triangle);
        out.u32(cells[m].shown ? 1 : 0);
        out.u32(cells[m].selected ? 1 : 0);
    }
    out.count(loops.size());
    for (const KMapLoopRecord& loop : loops) {
        for (std::uint8_t byte : loop.grid)
            out.u8(byte);
        out.u8(loop.level);
        out.u8(loop.mask);
        out.u8(loop.data);
    }
    out.edit_text(equation);
}

KMapData empty_kmap_data(const KMapLayout& layout)
{
    KMapData data;
    data.form = layout.form_byte();
    // The new records take their defaults: Empty, not shown and not selected.
    data.cells.resize(static_cast<std::size_t>(layout.cell_count()));
    return data;
}

KMapData kmap_data_of(const CKMap& kmap)
{
    KMapData data;
    data.form = kmap.layout().form_byte();
    for (const KMapCell& cell : kmap.map().cells())
        data.cells.push_back({cell.value, cell.shown, cell.selected});
    for (const CKMapLoop& loop : kmap.map().loops()) {
        KMapLoopRecord record;
        record.grid.assign(loop.grid.begin(), loop.grid.end());
        record.level = loop.level;
        record.mask = loop.mask;
        record.data = loop.data;
        data.loops.push_back(std::move(record));
    }
    data.equation = kmap.pane_text();
    return data;
}

void restore_kmap(CKMap& kmap, const KMapData& data)
{
    CKMap_Map& map = kmap.map();
    // With too few records the remaining cells of the map keep what they had; surplus records are
    // ignored.
    const int count = std::min<int>(map.layout().cell_count(), static_cast<int>(data.cells.size()));
    for (int m = 0; m < count; ++m) {
        const KMapCellRecord& record = data.cells[static_cast<std::size_t>(m)];
        map.set_cell(m, KMapCell{record.value, record.shown, record.selected});
    }
    std::vector<CKMapLoop> loops;
    for (const KMapLoopRecord& record : data.loops)
        loops.push_back(loop_of_record(record));
    map.set_loops(std::move(loops));
    kmap.set_pane_text(data.equation);
}

}  // namespace vrx
