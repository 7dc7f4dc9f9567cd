#pragma once
// What a text window prints and the pages it makes: header pane, body and footer pane laid out
// on the printing font's character grid, in line heights from the top of each page's drawing
// area. The same pages are drawn on a printer, a preview or a PDF file.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "print/page_header.h"
#include "print/page_metrics.h"

namespace vrx {

// How a window's text is printed.
enum class TextForm {
    Input,       // Terms, Equations, Truth and PLA tables: header lines, a rule, the body, wrapped
    StateTable,  // header pane, table, rule and footer pane, never wrapped: wide tables print in strips
    Output,      // output windows: the body, wrapped, below the page header
    Plain,       // text windows: the body alone, wrapped
};

struct PrintedText {
    TextForm form = TextForm::Plain;
    std::string titleLine;            // "*** Terms: adder.vlx"
    PageHeader pageHeader;            // printed on the first page of the input and output forms
    std::vector<std::string> header;  // header pane lines
    std::vector<std::string> body;
    std::vector<std::string> footer;  // footer pane lines (state tables)
    std::vector<int> tabStops;        // in characters, ascending; empty: every 8 characters
};

// One line on a page: its row in line heights below the top of the drawing area (negative rows
// are in the header strip above it), the text from the left edge and a text right-aligned at
// the page's right edge.
struct PageRow {
    double row = 0;
    std::string text;
    std::string right;
    friend bool operator==(const PageRow&, const PageRow&) = default;
};

struct Page {
    int number = 1;
    std::optional<PageHeader> header;  // drawn at the top of the header strip
    std::vector<PageRow> rows;
};

// The row of a title line in the header strip: two line heights above the drawing area.
inline constexpr double kTitleRow = -2;

// A line with its tabs expanded to blanks at the tab stops (characters).
std::string expand_tabs(std::string_view line, const std::vector<int>& tabStops);

// A line broken into pieces of at most `columns` characters, at the last blank that fits where
// there is one; an empty line stays one empty piece.
std::vector<std::string> wrap_line(std::string_view line, int columns);

// Vertical strips a window prints in: the widest line of a state table over the characters per
// line, rounded up; 1 for the forms that wrap their lines.
int strip_count(const PrintedText& text, TextGrid grid);

// A state table wider than one page; Print All refuses it.
bool is_wide(const PrintedText& text, TextGrid grid);

// The page count of the window's printed size: its widest line by its height in lines.
PageCount printed_page_count(const PrintedText& text, TextGrid grid);

// The pages of one window printed alone; page numbers start at 1.
std::vector<Page> layout_window(const PrintedText& text, TextGrid grid);

// The pages of a Print All job over the texts in order, numbered from `firstPage`. The first text
// starts a page with the page header (left out when `afterGraph`: the graph's pages carry it);
// each further text follows after an empty line with its title line, or at the top of a new page
// when fewer than two lines are left. State tables are printed unwrapped (no wide table reaches a
// Print All job).
std::vector<Page> layout_print_all(std::span<const PrintedText> texts, TextGrid grid, int firstPage = 1,
                                   bool afterGraph = false);

}  // namespace vrx
