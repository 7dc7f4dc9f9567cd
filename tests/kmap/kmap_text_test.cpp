/*
 * Checks the plain-text picture of a map, with rows and columns in Gray code order, for both map
 * forms.
 */
#include <gtest/gtest.h>

#include "kmap/kmap_text.h"
#include "kmap_test_support.h"

namespace vrx {
namespace {

TEST(KMapText, RowsOfCellsInGrayCodeOrder)
{
    // 1's at 0, 2, 8, 10 (the corners), X at 5, 0 at 15.
    CKMap plain = test::map_of("1.1..X..1.1....0");
    // Cell 5 is 0101, so A B = 01 picks the column and C D = 01 the row.
    EXPECT_EQ(map_rows(plain),
              "F   A B\r\n"
              "C D 00 01 11 10\r\n"
              "00   1  .  .  1\r\n"
              "01   .  X  .  .\r\n"
              "11   .  .  0  .\r\n"
              "10   1  .  .  1\r\n");
    std::string cells(32, '.');
    // Cells 5 (00101) and 21 (10101) differ just in A, so they share a square, printed with A = 1
    // first: "0/1".
    cells[5] = '1';
    cells[21] = '0';
    CKMap diagonal = test::map_of(cells, MapForm::Diagonal);
    EXPECT_EQ(map_rows(diagonal),
              "F   B C   (A = 1/0)\r\n"
              "D E  00  01  11  10\r\n"
              "00  ./. ./. ./. ./.\r\n"
              "01  ./. 0/1 ./. ./.\r\n"
              "11  ./. ./. ./. ./.\r\n"
              "10  ./. ./. ./. ./.\r\n");
}

}  // namespace
}  // namespace vrx
