/*
 * Maps minterm numbers to places on the grid and back, using the Gray code so that adjacent rows
 * or columns differ in one variable. The two low bits give the row, the bits above them the
 * column, and in the Diagonal form bit 4 gives the triangle. place and minterm_at are inverses
 * over a layout's cells, so they must change together.
 */
#include "kmap/kmap_layout.h"

#include <algorithm>

namespace vrx {

int gray_position(int v)
{
    // XOR over all right shifts undoes p ^ (p >> 1): v = 6 gives 6 ^ 3 ^ 1 = 4. A negative v would
    // never shift down to zero.
    int p = 0;
    for (; v != 0; v >>= 1)
        p ^= v;
    return p;
}

KMapLayout::KMapLayout(int variables, MapForm form)
    : variables_(std::clamp(variables, kMinMapVariables, kMaxMapVariables)), form_(MapForm::Plain)
{
    if (variables_ == kMaxMapVariables)
        form_ = form == MapForm::Diagonal ? MapForm::Diagonal : MapForm::MirrorImaged;
}

KMapLayout KMapLayout::from_form_byte(int variables, std::uint8_t form_byte)
{
    return KMapLayout(variables, form_byte == 1 ? MapForm::Diagonal : MapForm::MirrorImaged);
}

int KMapLayout::columns() const { return 1 << column_variable_count(); }

CellPlace KMapLayout::place(int m) const
{
    CellPlace place;
    place.row = gray_position(m & 3);
    // The mask drops bit 4 in the Diagonal form: m = 22 gives column 1, row 3, upper left.
    const int column_bits = (m >> 2) & (columns() - 1);
    // The Mirror Imaged map is the Gray code of three bits: 0, 1, 3, 2, 6, 7, 5, 4.
    place.column = gray_position(column_bits);
    if (diagonal())
        place.triangle = (m >> 4) & 1 ? kUpperLeft : kLowerRight;
    return place;
}

std::optional<int> KMapLayout::minterm_at(const CellPlace& place) const
{
    if (place.column < 0 || place.column >= columns() || place.row < 0 || place.row >= kMapRows)
        return std::nullopt;
    if (place.triangle != kLowerRight && !(diagonal() && place.triangle == kUpperLeft))
        return std::nullopt;
    int m = gray_code(place.column) << 2 | gray_code(place.row);
    if (diagonal() && place.triangle == kUpperLeft)
        m |= 16;
    return m;
}

namespace {

std::string gray_text(int position, int bits)
{
    const int code = gray_code(position);
    std::string text;
    for (int bit = bits - 1; bit >= 0; --bit)
        text += (code >> bit & 1) != 0 ? '1' : '0';
    return text;
}

}  // namespace

std::string KMapLayout::column_label(int column) const { return gray_text(column, column_variable_count()); }

std::string KMapLayout::row_label(int row) { return gray_text(row, 2); }

}  // namespace vrx
