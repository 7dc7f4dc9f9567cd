#pragma once
// The map grid of a Karnaugh-map document: its cells, the loops drawn on them and the rules
// of the plotting and loop tools. Messages go through the prompter; the grid never draws.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "kmap/kmap_layout.h"
#include "kmap/kmap_loop.h"

namespace vrx {

class Prompter;

// Stored as 0 '1', 1 '0', 2 'X' and 255 for an empty cell.
enum class CellValue : std::uint8_t { One = 0, Zero = 1, X = 2, Empty = 255 };

char cell_char(CellValue value);  // '1', '0', 'X' or ' '

struct KMapCell {
    CellValue value = CellValue::Empty;
    // False for a value the completion implied: it counts for minimizing and judging, but is
    // not drawn, and plotting treats the cell as empty.
    bool shown = false;
    bool selected = false;

    // The value the user sees and plots over.
    CellValue visible() const { return shown ? value : CellValue::Empty; }
    friend bool operator==(const KMapCell&, const KMapCell&) = default;
};

// Which cells the loops group: set by the first loop, reset when no loop is left.
enum class LoopKind : std::uint8_t { None, Ones, Zeros };

class CKMap_Map {
public:
    explicit CKMap_Map(KMapLayout layout = {});

    const KMapLayout& layout() const { return layout_; }
    int variables() const { return layout_.variables(); }
    const std::vector<KMapCell>& cells() const { return cells_; }
    const KMapCell& cell(int m) const { return cells_[static_cast<std::size_t>(m)]; }
    const std::vector<CKMapLoop>& loops() const { return loops_; }
    LoopKind loop_kind() const { return loop_kind_; }

    // Tools "Plot 1's", "Plot 0's", "Plot X's" on the cells: each gets the value, or becomes
    // empty when it already shows it. A selected cell or a cell in a loop refuses with its
    // message, and then no cell changes.
    bool plot(const std::vector<int>& minterms, CellValue value, Prompter& prompter);
    // Tool "Loop" on the cells: toggles their selection; selecting an empty cell is refused
    // (message, no cell changes).
    bool toggle_selection(const std::vector<int>& minterms, Prompter& prompter);
    // "Fill 0's" and "Fill 1's": every empty cell gets the value and is shown.
    void fill(CellValue value);

    // Completes the map before it is minimized or judged: the empty cells (implied values
    // included) become the value the plotted ones imply. False with its message when the map
    // is not finished or has neither a '1' nor a '0'.
    bool complete(Prompter& prompter);
    bool complete(std::string_view& message);

    // The selected cells in minterm order.
    std::vector<int> selection() const;
    void clear_selection();

    // Enter with the "Loop" tool outside the tutorial: the selection becomes a loop, or removes
    // the equal loop that exists. False (selection kept) when refused; nothing happens without
    // a selection.
    bool make_loop(Prompter& prompter);
    // The cell rules of a candidate loop: a message to show, or none.
    std::optional<std::string_view> loop_cell_error(const std::vector<int>& minterms) const;
    // The candidate's loop when the cells form a cube.
    std::optional<CKMapLoop> candidate_loop(const std::vector<int>& minterms) const;

    // Adds a loop (its colour the next of the cycle); the first sets the loop kind.
    void add_loop(CKMapLoop loop);
    // The index of the loop with the same cells, or none.
    std::optional<std::size_t> find_loop(const CKMapLoop& loop) const;
    void remove_loop(std::size_t index);
    void clear_loops();
    bool in_loop(int m) const;

    // Every cell empty (X's kept when asked), no selection, no loop.
    void clear_cells(bool keep_dont_cares = false);
    // Sets a cell directly (plotting from an equation, reading a file).
    void set_cell(int m, const KMapCell& cell) { cells_[static_cast<std::size_t>(m)] = cell; }
    // Restores the stored loops (levels recomputed, colours in order, kind from the first).
    void set_loops(std::vector<CKMapLoop> loops);

    bool has_value(CellValue value) const;

private:
    LoopKind kind_of(const CKMapLoop& loop) const;
    // add_loop without leveling.
    void append_loop(CKMapLoop loop);
    void relevel();

    KMapLayout layout_;
    std::vector<KMapCell> cells_;
    std::vector<CKMapLoop> loops_;
    LoopKind loop_kind_ = LoopKind::None;
    int next_colour_ = 0;
};

}  // namespace vrx
