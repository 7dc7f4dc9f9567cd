#pragma once
// Helpers of the Karnaugh-map tests: maps from value strings and equations from terms.

#include <cstdint>
#include <string>
#include <vector>

#include "kmap/ckmap.h"
#include "terms/chart_term.h"

namespace vrx::test {

// A map whose cells are given in minterm order by '1', '0', 'X' (shown) or '.' (empty).
inline CKMap map_of(const std::string& values, MapForm form = MapForm::Plain)
{
    int n = 0;
    while ((std::size_t{1} << n) < values.size())
        ++n;
    CKMap kmap(KMapLayout(n, form), default_map_names(n));
    for (std::size_t m = 0; m < values.size(); ++m) {
        const char c = values[m];
        const CellValue value = c == '1' ? CellValue::One : c == '0' ? CellValue::Zero : c == 'X' ? CellValue::X
                                                                                             : CellValue::Empty;
        kmap.map().set_cell(static_cast<int>(m), KMapCell{value, value != CellValue::Empty, false});
    }
    return kmap;
}

// The variable names A, B, C, ... of a default map.
inline std::string variable_name(int i) { return std::string(1, static_cast<char>('A' + i)); }

// "F = A B' + C." for products, "F = (A'+ B)(C)." for sums (terms are the 0-cubes).
inline std::string equation_text(const std::vector<ChartTerm>& terms, int n, bool pos)
{
    std::string text = "F = ";
    bool first = true;
    for (const ChartTerm& term : terms) {
        std::vector<std::string> literals;
        for (int i = 0; i < n; ++i) {
            const std::uint32_t bit = std::uint32_t{1} << (n - 1 - i);
            if ((term.mask & bit) == 0)
                continue;
            const bool one = (term.data & bit) != 0;
            // A sum excludes its 0-cube: the literal is complemented where the cube holds 1.
            literals.push_back(variable_name(i) + ((pos ? !one : one) ? "" : "'"));
        }
        if (pos) {
            text += "(";
            for (std::size_t k = 0; k < literals.size(); ++k)
                text += (k ? " + " : "") + literals[k];
            text += ")";
        } else {
            text += first ? "" : " + ";
            for (std::size_t k = 0; k < literals.size(); ++k)
                text += (k ? " " : "") + literals[k];
        }
        first = false;
    }
    return text + ".";
}

// Selects the cells (Loop tool) and presses Enter.
inline void loop_cells(CKMap& kmap, const std::vector<int>& minterms, Prompter& prompter)
{
    kmap.choose_tool(KMapTool::Loop, prompter);
    kmap.act_on_cells(minterms, prompter);
    kmap.enter_loop(prompter);
}

}  // namespace vrx::test
