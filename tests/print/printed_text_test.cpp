#include "print/printed_text.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "print/page_header.h"
#include "print/page_metrics.h"
#include "print/window_text.h"

namespace vrx {
namespace {

constexpr TextGrid kGrid{20, 10};

std::vector<std::string> numbered(int count, const std::string& prefix = "line ") {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) lines.push_back(prefix + std::to_string(i));
    return lines;
}

PrintedText text_of(TextForm form, int headerLines, int bodyLines) {
    PrintedText text;
    text.form = form;
    text.titleLine = "*** Terms: t.vlx";
    text.pageHeader = {"Vorlix, 2nd Ed.", "Modified: now"};
    text.header = numbered(headerLines, "head ");
    text.body = numbered(bodyLines);
    return text;
}

}  // namespace

// Rows as the failure messages show them.
void PrintTo(const PageRow& row, std::ostream* out) { *out << row.row << " \"" << row.text << "\" \"" << row.right << '"'; }

namespace {

std::vector<std::string> texts_on(const Page& page) {
    std::vector<std::string> texts;
    for (const PageRow& row : page.rows) texts.push_back(row.text);
    return texts;
}

TEST(PageMetrics, SizesOriginAndCounts) {
    EXPECT_EQ(page_size(Orientation::Portrait).width, 750);
    EXPECT_EQ(page_size(Orientation::Portrait).height, 956);
    EXPECT_EQ(page_size(Orientation::Landscape).width, 1012);
    EXPECT_EQ(page_size(Orientation::Landscape).height, 694);
    // A letter sheet: the page and its header strip centred.
    const PageOrigin origin = page_origin(850, 1100, 750, 956, kHeaderStrip);
    EXPECT_DOUBLE_EQ(origin.left, 50);
    EXPECT_DOUBLE_EQ(origin.top, 44);

    struct Case {
        double width, height;
        int across, down;
    };
    for (const Case& c : {Case{0, 0, 1, 1}, Case{750, 956, 1, 1}, Case{751, 956, 2, 1}, Case{1125, -1912, 2, 2},
                          Case{100, -2000, 1, 3}}) {
        const PageCount count = page_count(c.width, c.height, 750, 956);
        EXPECT_EQ(count.across, c.across) << c.width;
        EXPECT_EQ(count.down, c.down) << c.height;
        EXPECT_EQ(count.total(), c.across * c.down);
    }
}

TEST(PageHeaderTexts, ProductLineTitleAndPage) {
    EXPECT_EQ(title_line(DocKind::TruthTable, "adder.vlx"), "*** Truth_Table: adder.vlx");
    EXPECT_EQ(title_line(DocKind::StateGraph, "g"), "*** State_Graph: g");
    EXPECT_EQ(title_line(DocKind::Jedec, "a_J"), "*** Jedec: a_J");
    EXPECT_EQ(page_number_text(3), "Page 3");
    EXPECT_EQ(page_footer_text(2, 5), "Page 2 of 5");
    EXPECT_EQ(page_footer_text(1, 1), "");
    const PageHeader plain = page_header(0);
    EXPECT_EQ(plain.left, "Vorlix, 2nd Ed.");
    EXPECT_EQ(plain.right.rfind("Modified: ", 0), 0u);
    EXPECT_GT(plain.right.size(), std::string("Modified: ").size());
    EXPECT_EQ(page_header(0, /*tutorial=*/true).left, "Vorlix, 2nd Ed.  VUV");
    EXPECT_FALSE(file_modified_time("/nonexistent/file.vlx"));
}

TEST(PageMetrics, PaperFollowsTheLocaleOrItsName) {
    const struct {
        const char* locale;
        Paper paper;
    } cases[] = {{"en_US.UTF-8", Paper::Letter}, {"fr_CA", Paper::Letter}, {"en_CA.UTF-8@euro", Paper::Letter},
                 {"en_GB.UTF-8", Paper::A4},     {"de_DE", Paper::A4},      {"C", Paper::A4},
                 {"POSIX", Paper::A4},           {"en_USA", Paper::A4},     {"", Paper::A4}};
    for (const auto& c : cases) EXPECT_EQ(paper_of_locale(c.locale), c.paper) << c.locale;
    // LC_ALL wins over LC_PAPER, which wins over LANG; unset and empty ones are passed over.
    EXPECT_EQ(paper_of_environment("de_DE", "en_US", "en_US"), Paper::A4);
    EXPECT_EQ(paper_of_environment("", "en_US", "de_DE"), Paper::Letter);
    EXPECT_EQ(paper_of_environment(nullptr, nullptr, "en_CA.UTF-8"), Paper::Letter);
    EXPECT_EQ(paper_of_environment(nullptr, nullptr, nullptr), Paper::A4);
    EXPECT_EQ(paper_named("A4"), Paper::A4);
    EXPECT_EQ(paper_named("letter"), Paper::Letter);
    EXPECT_FALSE(paper_named("legal"));
}

TEST(LineTools, TabsAndWrapping) {
    EXPECT_EQ(expand_tabs("a\tb\tc", {4, 7}), "a   b  c");
    EXPECT_EQ(expand_tabs("\tx", {}), "        x");
    EXPECT_EQ(expand_tabs("abcdefg\tx", {4, 7}), "abcdefg   x");  // past the last stop: spacing 3
    EXPECT_EQ(wrap_line("", 5), std::vector<std::string>{""});
    EXPECT_EQ(wrap_line("ab cd ef", 5), (std::vector<std::string>{"ab cd", "ef"}));
    EXPECT_EQ(wrap_line("abcdefghij", 4), (std::vector<std::string>{"abcd", "efgh", "ij"}));
    EXPECT_EQ(wrap_line("12345 678", 5), (std::vector<std::string>{"12345", "678"}));
}

TEST(LayoutWindow, InputWindowFirstPageOrder) {
    PrintedText text = text_of(TextForm::Input, 2, 30);
    text.header[1] = "head two is longer";
    const std::vector<Page> pages = layout_window(text, kGrid);
    ASSERT_GE(pages.size(), 2u);
    const Page& first = pages[0];
    ASSERT_TRUE(first.header);
    EXPECT_EQ(first.header->left, "Vorlix, 2nd Ed.");
    ASSERT_GE(first.rows.size(), 5u);
    EXPECT_EQ(first.rows[0], (PageRow{kTitleRow, "*** Terms: t.vlx", "Page 1"}));
    EXPECT_EQ(first.rows[1], (PageRow{0, "head 1", ""}));
    EXPECT_EQ(first.rows[2], (PageRow{1, "head two is longer", ""}));
    EXPECT_EQ(first.rows[3], (PageRow{2, std::string(18, '_'), ""}));
    EXPECT_EQ(first.rows[4], (PageRow{3.5, "line 1", ""}));
    // 10 lines a page: below the header lines, the rule and the half line, 6 body lines fit.
    EXPECT_EQ(first.rows.back(), (PageRow{8.5, "line 6", ""}));
    // Later pages: the whole drawing area, no header, no title line.
    EXPECT_FALSE(pages[1].header);
    EXPECT_EQ(pages[1].rows.front(), (PageRow{0, "line 7", ""}));
    EXPECT_EQ(pages[1].number, 2);
}

TEST(LayoutWindow, PagesAreThosePageCountPredicts) {
    // Around every page boundary, for each form: the pages laid out are the page count of the
    // printed size, so the prepared count and the printed pages agree.
    for (TextForm form : {TextForm::Input, TextForm::StateTable, TextForm::Output, TextForm::Plain}) {
        for (int header : {0, 2, 12}) {
            for (int body = 0; body <= 45; ++body) {
                const PrintedText text = text_of(form, header, body);
                const std::vector<Page> pages = layout_window(text, kGrid);
                EXPECT_EQ(static_cast<int>(pages.size()), printed_page_count(text, kGrid).total())
                    << "form " << static_cast<int>(form) << " header " << header << " body " << body;
                for (std::size_t i = 0; i < pages.size(); ++i) EXPECT_EQ(pages[i].number, static_cast<int>(i) + 1);
            }
        }
    }
    // The case of a Terms window with 120 body lines and 2 header lines on a portrait page.
    const PrintedText terms = text_of(TextForm::Input, 2, 120);
    const TextGrid portrait{90, 60};
    EXPECT_EQ(printed_page_count(terms, portrait).total(), 3);  // 2 + 1 + 0.5 + 120 lines
    EXPECT_EQ(layout_window(terms, portrait).size(), 3u);
}

TEST(LayoutWindow, LongLinesWrapAtTheGridWidth) {
    PrintedText text = text_of(TextForm::Output, 0, 0);
    text.body = {std::string(45, 'x'), "short"};
    const std::vector<Page> pages = layout_window(text, kGrid);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(texts_on(pages[0]), (std::vector<std::string>{std::string(20, 'x'), std::string(20, 'x'),
                                                            std::string(5, 'x'), "short"}));
    // An output window's first page carries the page header but no title line.
    EXPECT_TRUE(pages[0].header);
    EXPECT_EQ(pages[0].rows.front().row, 0);
    // A text window prints its text alone.
    text.form = TextForm::Plain;
    EXPECT_FALSE(layout_window(text, kGrid)[0].header);
}

TEST(LayoutWindow, WideStateTablePrintsInStrips) {
    PrintedText table;
    table.form = TextForm::StateTable;
    table.titleLine = "*** State_Table: s.vlx";
    table.tabStops = {6, 14, 22};
    table.header = {"\tX=0\tX=1\tZ"};
    for (int row = 0; row < 14; ++row)
        table.body.push_back("S" + std::to_string(row) + "\tS1\tS2\t0  {a comment}");
    table.footer = {"*  X Z"};
    // The widest line is 36 characters: one and a half pages of 20 columns make 2 strips.
    EXPECT_EQ(strip_count(table, kGrid), 2);
    EXPECT_TRUE(is_wide(table, kGrid));
    const std::vector<Page> pages = layout_window(table, kGrid);
    ASSERT_EQ(static_cast<int>(pages.size()), printed_page_count(table, kGrid).total());
    ASSERT_EQ(pages.size(), 4u);  // 1 + 14 + 1 + 1 lines: 2 pages down, 2 strips each

    // Page 1 the left strip, page 2 the right strip of the same lines; joined back they are the
    // table's lines with their tabs expanded.
    std::vector<std::string> expected;
    for (const std::string& line : table.header) expected.push_back(expand_tabs(line, table.tabStops));
    for (const std::string& line : table.body) expected.push_back(expand_tabs(line, table.tabStops));
    expected.push_back(std::string(36, '_'));
    expected.push_back("*  X Z");
    std::vector<std::string> joined;
    for (std::size_t down = 0; down < pages.size(); down += 2) {
        std::map<double, std::string> lines;
        for (const PageRow& row : pages[down].rows)
            if (row.row >= 0) lines[row.row] += row.text;
        for (const PageRow& row : pages[down + 1].rows) lines[row.row] += row.text;
        for (auto& [row, line] : lines) joined.push_back(line);
        EXPECT_FALSE(pages[down + 1].header);
    }
    EXPECT_EQ(joined, expected);
    EXPECT_EQ(pages[0].rows.front(), (PageRow{kTitleRow, "*** State_Table: s.vlx", "Page 1"}));
    for (const PageRow& row : pages[1].rows) EXPECT_LE(row.text.size(), 20u);
}

TEST(LayoutPrintAll, TextsFollowWithTitleLines) {
    PrintedText input = text_of(TextForm::Input, 1, 2);
    PrintedText out1 = text_of(TextForm::Output, 0, 2);
    out1.titleLine = "*** Output: t_O";
    PrintedText out2 = text_of(TextForm::Output, 0, 3);
    out2.titleLine = "*** Output: t_C";
    const std::vector<PrintedText> texts{input, out1, out2};
    const std::vector<Page> pages = layout_print_all(texts, kGrid);
    // Page 1: title, head, rule, 2 lines (to 4.5), empty line, title of t_O, 2 lines (to 8.5),
    // empty line: fewer than 2 lines left, so t_C starts page 2 with its title in the strip.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(pages[0].header);
    EXPECT_EQ(texts_on(pages[0]), (std::vector<std::string>{"*** Terms: t.vlx", "head 1", "______", "line 1",
                                                            "line 2", "*** Output: t_O", "line 1", "line 2"}));
    EXPECT_EQ(pages[0].rows[5], (PageRow{5.5, "*** Output: t_O", ""}));
    EXPECT_FALSE(pages[1].header);
    EXPECT_EQ(pages[1].rows[0], (PageRow{kTitleRow, "*** Output: t_C", "Page 2"}));
    EXPECT_EQ(pages[1].rows[1], (PageRow{0, "line 1", ""}));

    // After a graph's pages: numbered on from there, without the product line.
    const std::vector<Page> afterGraph = layout_print_all(std::vector<PrintedText>{out1, out2}, kGrid, 3, true);
    ASSERT_EQ(afterGraph.size(), 1u);
    EXPECT_FALSE(afterGraph[0].header);
    EXPECT_EQ(afterGraph[0].rows[0], (PageRow{kTitleRow, "*** Output: t_O", "Page 3"}));
}

TEST(WindowText, FormsOfTheWindowKinds) {
    const PageHeader header{"Vorlix, 2nd Ed.", "Modified: x"};
    const PrintedText input =
        input_window_text(DocKind::Equations, "e.vlx", header, "Variables: A B\r\nFunctions: F\r\n", "F = A B.\r\n");
    EXPECT_EQ(input.form, TextForm::Input);
    EXPECT_EQ(input.titleLine, "*** Equations: e.vlx");
    EXPECT_EQ(input.header, (std::vector<std::string>{"Variables: A B", "Functions: F"}));
    EXPECT_EQ(input.body, std::vector<std::string>{"F = A B."});
    EXPECT_EQ(output_window_text(DocKind::Output, "e_O", header, "a\r\nb").form, TextForm::Output);
    EXPECT_EQ(output_window_text(DocKind::Text, "n.txt", header, "a").form, TextForm::Plain);
}

}  // namespace
}  // namespace vrx
