/*
 * Keeps the cells of a Karnaugh map and the loops drawn on them, and refuses changes that would
 * make the two disagree. Each cell has a stored value and a flag for whether it is shown, so
 * values implied by completing the map can be used without being displayed. A loop starts as a
 * selection, is checked for mixed values, merged into a cube and then added, or removed if it was
 * there already. The first loop fixes whether the map loops ones or zeros, until no loop is left.
 */
#include "kmap/ckmap_map.h"

#include <algorithm>
#include <string>

#include "base/prompter.h"
#include "kmap/kmap_messages.h"

namespace vrx {

using namespace kmap_text;

char cell_char(CellValue value)
{
    switch (value) {
    case CellValue::One:
        return '1';
    case CellValue::Zero:
        return '0';
    case CellValue::X:
        return 'X';
    case CellValue::Empty:
        break;
    }
    return ' ';
}

CKMap_Map::CKMap_Map(KMapLayout layout) : layout_(layout), cells_(static_cast<std::size_t>(layout.cell_count())) {}

bool CKMap_Map::in_loop(int m) const
{
    const CellPlace place = layout_.place(m);
    return std::any_of(loops_.begin(), loops_.end(), [&](const CKMapLoop& loop) { return loop.contains(place); });
}

bool CKMap_Map::plot(const std::vector<int>& minterms, CellValue value, Prompter& prompter)
{
    // All cells are checked before any is changed, so a refused drag leaves the map untouched.
    for (int m : minterms) {
        if (cell(m).selected) {
            prompter.show(std::string(kModifySelected));
            return false;
        }
        if (in_loop(m)) {
            prompter.show(std::string(kModifyLooped));
            return false;
        }
    }
    for (int m : minterms) {
        KMapCell& c = cells_[static_cast<std::size_t>(m)];
        // Plotting the value a cell already shows erases it, while a hidden implied 0 plotted with
        // 0 becomes a shown 0. A minterm listed twice would be plotted and erased again, so the
        // list must hold each cell once.
        const bool clear = c.visible() == value;
        c.value = clear ? CellValue::Empty : value;
        c.shown = !clear;
    }
    return true;
}

bool CKMap_Map::toggle_selection(const std::vector<int>& minterms, Prompter& prompter)
{
    for (int m : minterms) {
        // A selected cell may always be deselected. The stored value is tested, so a cell with a
        // hidden implied value can be selected.
        if (!cell(m).selected && cell(m).value == CellValue::Empty) {
            prompter.show(std::string(kSelectEmpty));
            return false;
        }
    }
    for (int m : minterms)
        cells_[static_cast<std::size_t>(m)].selected = !cell(m).selected;
    return true;
}

void CKMap_Map::fill(CellValue value)
{
    // An implied value inside a loop or selection stays: those cells cannot be modified.
    for (int m = 0; m < layout_.cell_count(); ++m) {
        KMapCell& c = cells_[static_cast<std::size_t>(m)];
        // Hidden implied values outside loops and selections look empty and are overwritten: an
        // implied 0 becomes a shown 1 under a fill with ones.
        if (c.visible() == CellValue::Empty && !c.selected && !in_loop(m)) {
            c.value = value;
            c.shown = true;
        }
    }
}

bool CKMap_Map::has_value(CellValue value) const
{
    // Stored values count here, including implied ones that are not shown.
    return std::any_of(cells_.begin(), cells_.end(), [value](const KMapCell& c) { return c.value == value; });
}

// Judges the map by what is visible, then gives each empty cell the value its emptiness implies.
// Hidden values look empty, so they are worked out afresh on each call: with only ones plotted the
// rest become hidden zeros, and if one 0 is plotted later, the next call turns the remaining ones
// of them into X.
bool CKMap_Map::complete(std::string_view& message)
{
    bool ones = false, zeros = false, dont_cares = false, empty = false;
    for (const KMapCell& c : cells_) {
        switch (c.visible()) {
        case CellValue::One:
            ones = true;
            break;
        case CellValue::Zero:
            zeros = true;
            break;
        case CellValue::X:
            dont_cares = true;
            break;
        case CellValue::Empty:
            empty = true;
            break;
        }
    }
    // Don't cares alone say nothing about what an empty cell means.
    if (!ones && !zeros) {
        message = kNoOneOrZero;
        return false;
    }
    // With 1, 0 and X all in use, no value is left for an empty cell to stand for.
    if (ones && zeros && dont_cares && empty) {
        message = kNotFinished;
        return false;
    }
    // Ones without zeros imply 0, zeros without ones imply 1, and both together imply X.
    const CellValue implied = !zeros ? CellValue::Zero : !ones ? CellValue::One : CellValue::X;
    for (KMapCell& c : cells_) {
        if (c.visible() == CellValue::Empty) {
            c.value = implied;
            // Only an implied X is shown, so from then on it counts as a plotted don't care.
            c.shown = implied == CellValue::X;
        }
    }
    return true;
}

bool CKMap_Map::complete(Prompter& prompter)
{
    std::string_view message;
    if (complete(message))
        return true;
    prompter.show(std::string(message));
    return false;
}

std::vector<int> CKMap_Map::selection() const
{
    std::vector<int> minterms;
    for (int m = 0; m < layout_.cell_count(); ++m)
        if (cell(m).selected)
            minterms.push_back(m);
    return minterms;
}

void CKMap_Map::clear_selection()
{
    for (KMapCell& c : cells_)
        c.selected = false;
}

// Don't cares fit either kind, so a selection made up of them alone passes. Stored values are
// read, so implied zeros and ones count like plotted ones.
std::optional<std::string_view> CKMap_Map::loop_cell_error(const std::vector<int>& minterms) const
{
    bool ones = false, zeros = false;
    for (int m : minterms) {
        ones = ones || cell(m).value == CellValue::One;
        zeros = zeros || cell(m).value == CellValue::Zero;
    }
    if (ones && zeros)
        return kOneAndZeroInLoop;
    if (loop_kind_ == LoopKind::Ones && zeros)
        return kOnlyOnesInLoop;
    if (loop_kind_ == LoopKind::Zeros && ones)
        return kOnlyZerosInLoop;
    return std::nullopt;
}

std::optional<CKMapLoop> CKMap_Map::candidate_loop(const std::vector<int>& minterms) const
{
    // Cells that form no cube, such as any three cells, give no loop.
    const std::optional<ChartTerm> cube = merge_to_cube(minterms, variables());
    if (!cube)
        return std::nullopt;
    return loop_of_term(*cube, layout_);
}

bool CKMap_Map::make_loop(Prompter& prompter)
{
    const std::vector<int> minterms = selection();
    if (minterms.empty())
        return true;
    if (auto error = loop_cell_error(minterms)) {
        prompter.show(std::string(*error));
        return false;
    }
    std::optional<CKMapLoop> loop = candidate_loop(minterms);
    if (!loop) {
        prompter.show(std::string(kNotALoop));
        return false;
    }
    // The selection is dropped only once the loop is accepted; after a refusal it stays and can be
    // corrected.
    clear_selection();
    // Selecting the cells of an existing loop again removes that loop.
    if (auto existing = find_loop(*loop))
        remove_loop(*existing);
    else
        add_loop(*loop);
    return true;
}

// One zero is enough to make it a loop of zeros; a loop of don't cares alone counts as ones.
LoopKind CKMap_Map::kind_of(const CKMapLoop& loop) const
{
    for (int m : loop_minterms(loop, layout_))
        if (cell(m).value == CellValue::Zero)
            return LoopKind::Zeros;
    return LoopKind::Ones;
}

void CKMap_Map::add_loop(CKMapLoop loop)
{
    append_loop(std::move(loop));
    relevel();
}

// Leaves the levels out of date, so the caller must call relevel() afterwards.
void CKMap_Map::append_loop(CKMapLoop loop)
{
    // Only the first loop sets the kind, and it reads the cells, so their values must be in place
    // before loops are added.
    if (loops_.empty())
        loop_kind_ = kind_of(loop);
    loop.colour = next_colour_;
    // After the last colour the count returns to 0. Clearing loops does not reset it, so new loops
    // continue the cycle.
    next_colour_ = (next_colour_ + 1) % static_cast<int>(kLoopColours.size());
    loops_.push_back(loop);
}

std::optional<std::size_t> CKMap_Map::find_loop(const CKMapLoop& loop) const
{
    for (std::size_t i = 0; i < loops_.size(); ++i)
        if (loops_[i].same_cells(loop))
            return i;
    return std::nullopt;
}

void CKMap_Map::remove_loop(std::size_t index)
{
    // An index past the end is ignored.
    if (index >= loops_.size())
        return;
    loops_.erase(loops_.begin() + static_cast<std::ptrdiff_t>(index));
    // With the last loop gone, the next one may be of either kind.
    if (loops_.empty())
        loop_kind_ = LoopKind::None;
    relevel();
}

void CKMap_Map::clear_loops()
{
    loops_.clear();
    loop_kind_ = LoopKind::None;
}

void CKMap_Map::clear_cells(bool keep_dont_cares)
{
    for (KMapCell& c : cells_) {
        const bool keep = keep_dont_cares && c.visible() == CellValue::X;
        c = keep ? KMapCell{CellValue::X, true, false} : KMapCell{};
    }
    // Loops go too, since the cells they enclosed no longer hold the values they were made for.
    clear_loops();
}

void CKMap_Map::set_loops(std::vector<CKMapLoop> loops)
{
    clear_loops();
    // Leveled once at the end: leveling after each loop would take cubic time on a long list.
    for (CKMapLoop& loop : loops)
        append_loop(std::move(loop));
    relevel();
}

void CKMap_Map::relevel() { assign_levels(loops_); }

}  // namespace vrx
