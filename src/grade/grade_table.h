#pragma once
// The results of a grading run as text: a CSV file for spreadsheets and a table to read.

#include <string>
#include <vector>

#include "grade/grade_row.h"

namespace vrx::grade {

// RFC 4180: a header row, fields quoted where they hold a comma, quote or line break (quotes
// doubled), CR LF after every record; UTF-8 after a byte order mark, so spreadsheets take the
// encoding without asking.
std::string csv_text(const std::vector<GradeRow>& rows);

// Seconds with three decimals, whatever the locale.
std::string seconds_text(double seconds);

// Columns padded to their widest entry, two blanks apart, LF line ends; then the summary.
std::string table_text(const std::vector<GradeRow>& rows);

// "12 submissions: 7 correct, 2 not minimal, 3 incorrect, 0 not graded".
std::string summary_text(const std::vector<GradeRow>& rows);

}  // namespace vrx::grade
