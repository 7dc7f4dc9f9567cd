#pragma once
// Where each minterm of a Karnaugh map of 3, 4 or 5 variables stands on screen.
//
// The grid has 4 rows, labelled with the Gray code of the last two variables. The columns are
// the Gray code of the remaining variables: 2 columns for 3 variables, 4 for 4 and 8 for the
// Mirror Imaged 5-variable map. The Diagonal 5-variable map has 4 columns of squares, each
// split by a diagonal: variable 1 = 1 takes the upper-left triangle, 0 the lower-right one.
// Minterm m numbers the variables with variable 1 as the most significant bit.

#include <cstdint>
#include <optional>
#include <string>

namespace vrx {

enum class MapForm : std::uint8_t { Plain, MirrorImaged, Diagonal };

// Triangle flag of a cell: the whole square, or in the Diagonal form the half it occupies.
inline constexpr int kLowerRight = 0;
inline constexpr int kUpperLeft = 1;

struct CellPlace {
    int column = 0;
    int row = 0;
    int triangle = kLowerRight;
    friend bool operator==(const CellPlace&, const CellPlace&) = default;
};

// A loop's grid has one byte per (column 0..7, row 0..3, triangle 0..1).
inline constexpr int kGridSize = 64;
constexpr int grid_index(const CellPlace& place) { return place.column * 8 + place.row * 2 + place.triangle; }

inline constexpr int kMinMapVariables = 3;
inline constexpr int kMaxMapVariables = 5;
inline constexpr int kMapRows = 4;

class KMapLayout {
public:
    // variables is clamped to 3..5; the form counts only for 5 variables (Mirror Imaged unless
    // Diagonal is asked for).
    KMapLayout(int variables = 4, MapForm form = MapForm::Plain);

    // The stored form byte: 1 for the Diagonal form, else 0.
    static KMapLayout from_form_byte(int variables, std::uint8_t form_byte);
    std::uint8_t form_byte() const { return form_ == MapForm::Diagonal ? 1 : 0; }

    int variables() const { return variables_; }
    MapForm form() const { return form_; }
    bool diagonal() const { return form_ == MapForm::Diagonal; }
    int cell_count() const { return 1 << variables_; }
    int columns() const;

    CellPlace place(int m) const;
    std::optional<int> minterm_at(const CellPlace& place) const;

    // Labels: "00", "01", "11", "10" for rows; the Gray codes of the column variables.
    std::string column_label(int column) const;
    static std::string row_label(int row);
    // The variables (0-based, in name order) that label the columns and the rows.
    int first_column_variable() const { return diagonal() ? 1 : 0; }
    int column_variable_count() const { return variables_ - 2 - first_column_variable(); }
    int first_row_variable() const { return variables_ - 2; }

    friend bool operator==(const KMapLayout&, const KMapLayout&) = default;

private:
    int variables_;
    MapForm form_;
};

// The position of value v in the Gray code sequence 0, 1, 3, 2, 6, 7, 5, 4, ...
int gray_position(int v);
// The Gray code at position p: p ^ (p >> 1).
constexpr int gray_code(int p) { return p ^ (p >> 1); }

}  // namespace vrx
