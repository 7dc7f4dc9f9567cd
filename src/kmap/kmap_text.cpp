/*
 * Writes a Karnaugh map as aligned plain text. map_rows asks the map's layout for labels and
 * minterms, has axis_names join the variable names, and turns each cell into one character with
 * shown_char. The header lines and the rows share one margin and one column width, both worked out
 * before any text is written, so the columns line up.
 */
#include "kmap/kmap_text.h"

#include <algorithm>

#include "kmap/ckmap.h"

namespace vrx {

namespace {

// Text as wide as the column or wider comes back uncut.
std::string padded(std::string text, std::size_t width)
{
    if (text.size() < width)
        text.insert(0, width - text.size(), ' ');
    return text;
}

char shown_char(const KMapCell& cell)
{
    const CellValue value = cell.visible();
    return value == CellValue::Empty ? '.' : cell_char(value);
}

}  // namespace

std::string axis_names(const CKMap& kmap, int first, int count)
{
    const NameList& names = kmap.names().names(names_list::Variables);
    std::string text;
    // A range that reaches past the end of the list is cut short: with the names A B C D, first 3
    // and count 2 give "D".
    for (int i = first; i < first + count && i < static_cast<int>(names.size()); ++i)
        text += (text.empty() ? "" : " ") + names[static_cast<std::size_t>(i)];
    return text;
}

std::string map_rows(const CKMap& kmap)
{
    const KMapLayout& layout = kmap.layout();
    const std::string row_names = axis_names(kmap, layout.first_row_variable(), 2);
    std::string column_names = axis_names(kmap, layout.first_column_variable(), layout.column_variable_count());
    if (layout.diagonal())
        column_names += "   (" + axis_names(kmap, 0, 1) + " = 1/0)";
    // One blank follows the longest entry: row names "A B" and function name "F" give 3 + 1 = 4.
    // The subtractions below are unsigned, so nothing set in the margin may be longer than it.
    const std::size_t margin = std::max({row_names.size(), kmap.function_name().size(), std::size_t{2}}) + 1;
    // A diagonal square needs three characters, as in "1/0".
    const std::size_t width = std::max<std::size_t>(static_cast<std::size_t>(layout.column_variable_count()), layout.diagonal() ? 3 : 1);

    std::string text = kmap.function_name() + std::string(margin - kmap.function_name().size(), ' ') + column_names +
                       "\r\n" + row_names + std::string(margin - row_names.size(), ' ');
    for (int column = 0; column < layout.columns(); ++column)
        text += padded(layout.column_label(column), width) + (column + 1 < layout.columns() ? " " : "");
    text += "\r\n";
    for (int row = 0; row < kMapRows; ++row) {
        const std::string label = KMapLayout::row_label(row);
        text += label + std::string(margin - label.size(), ' ');
        for (int column = 0; column < layout.columns(); ++column) {
            std::string cell;
            if (layout.diagonal()) {
                cell += shown_char(kmap.map().cell(*layout.minterm_at({column, row, kUpperLeft})));
                cell += '/';
                cell += shown_char(kmap.map().cell(*layout.minterm_at({column, row, kLowerRight})));
            } else {
                cell += shown_char(kmap.map().cell(*layout.minterm_at({column, row, kLowerRight})));
            }
            text += padded(cell, width) + (column + 1 < layout.columns() ? " " : "");
        }
        text += "\r\n";
    }
    return text;
}

}  // namespace vrx
