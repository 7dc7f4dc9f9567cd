#pragma once
// The map as rows of text, for vrx-cli and for reading maps in tests: the function's name and
// the column variables on the first line, the row variables and the column labels on the
// second, then one line per row with its label and the values ('.' for a cell that shows
// nothing). A Diagonal map shows each square as "upper/lower", the first variable being 1 in
// the upper-left and 0 in the lower-right triangle. Lines end with CR LF.

#include <string>

namespace vrx {

class CKMap;

std::string map_rows(const CKMap& kmap);

// The names of `count` variables from the 0-based `first`, separated by one space, as the
// axes of a map show them.
std::string axis_names(const CKMap& kmap, int first, int count);

}  // namespace vrx
