/*
 * Gathers what each kind of window prints into a PrintedText, the form that layout_window and
 * layout_print_all turn into pages. Each builder picks the TextForm, which decides wrapping, rules
 * and headers there, and cuts its texts into lines without trailing line ends.
 */
#include "print/window_text.h"

#include "app/document_check.h"
#include "input/input_lib.h"
#include "input/names.h"

namespace vrx {

namespace {

// The lines of a window text; a text ending in a line end has no empty line after it.
std::vector<std::string> text_lines(std::string_view text) {
    std::vector<std::string> lines = split_lines(text);
    // One empty line is dropped at most; further ones stay in the list and take up room on the
    // page.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

}  // namespace

PrintedText input_window_text(DocKind kind, std::string_view title, const PageHeader& header,
                              std::string_view headerText, std::string_view body) {
    PrintedText text;
    text.form = TextForm::Input;
    text.titleLine = title_line(kind, title);
    text.pageHeader = header;
    text.header = text_lines(headerText);
    text.body = text_lines(body);
    return text;
}

PrintedText state_table_text(CState table, std::string_view title, const PageHeader& header) {
    // Formatting works on the by-value parameter and must come before the texts and tab stops are
    // read from it.
    table.FormatTable();
    PrintedText text;
    text.form = TextForm::StateTable;
    text.titleLine = title_line(DocKind::StateTable, title);
    text.pageHeader = header;
    text.header = text_lines(table.HeaderText());
    text.body = text_lines(table.text);
    text.footer = text_lines(table.FooterText());
    text.tabStops = table.TabStops();
    return text;
}

PrintedText output_window_text(DocKind kind, std::string_view title, const PageHeader& header,
                               std::string_view text) {
    PrintedText printed;
    // For Plain, layout_window ignores the title line and page header set below; Print All still
    // uses them.
    printed.form = kind == DocKind::Text ? TextForm::Plain : TextForm::Output;
    printed.titleLine = title_line(kind, title);
    printed.pageHeader = header;
    printed.body = text_lines(text);
    return printed;
}

std::string stored_header_text(const VlxDocument& doc) {
    const CNames names = document_names(doc);
    return text_header_lines(names.names(names_list::Variables), names.names(names_list::Functions));
}

}  // namespace vrx
