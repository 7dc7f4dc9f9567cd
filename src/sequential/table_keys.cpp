#include <algorithm>

#include "base/prompter.h"
#include "input/input_lib.h"
#include "sequential/state_table.h"
#include "sequential/table_line.h"
#include "sequential/table_text.h"

namespace vrx {

namespace {

constexpr std::string_view kFieldDelimiters = " \t\r\n";
constexpr std::string_view kCodeDelimiters = "\t\r\n";

bool is_field_delimiter(char ch) { return kFieldDelimiters.find(ch) != std::string_view::npos; }

void place_caret(CState& table, std::size_t position) { table.selection = {position, position}; }

// Replaces [from, to) by the text and puts the caret after it; the edit clears the mark.
void replace(CState& table, std::size_t from, std::size_t to, std::string_view with) {
    table.text.replace(from, to - from, with);
    place_caret(table, from + with.size());
    table.formatted = false;
}

std::size_t content_end(const std::string& text) {
    const std::size_t last = text.find_last_not_of('\t');
    return last == std::string::npos ? 0 : last + 1;
}

// The next field after the caret, wrapping to the first field of the text.
void select_next_field(CState& table) {
    const std::string& text = table.text;
    std::size_t i = table.selection.end;
    while (i < text.size() && !is_field_delimiter(text[i])) ++i;
    while (i < text.size() && is_field_delimiter(text[i])) ++i;
    if (i >= text.size()) {
        i = text.find_first_not_of(kFieldDelimiters);
        if (i == std::string::npos) return;
    }
    table.selection = select_token(text, i, kFieldDelimiters);
}

// With the code column shown: the code at the start of the next line (the first line after
// the last one).
void select_next_code(CState& table) {
    const std::string& text = table.text;
    const LineSpan here = line_span(text, table.selection.end);
    std::size_t next = text.find('\n', here.end);
    next = next == std::string::npos ? 0 : next + 1;
    if (next >= text.size()) next = 0;  // past the last line, or onto an empty final line
    const std::size_t code = text.find_first_not_of(" ", next);
    table.selection = select_token(text, code == std::string::npos ? next : code, kCodeDelimiters);
}

}  // namespace

bool TabAtEnd(CState& table) {
    const Selection sel = table.selection;
    if (sel.start != sel.end || sel.end != content_end(table.text)) return false;
    const LineSpan line = line_span(table.text, sel.end);
    const std::string_view typed = std::string_view(table.text).substr(line.start, sel.end - line.start);
    const int row_fields = static_cast<int>(table.TabStops().size()) - 1;
    if (count_fields(typed, kBlanks, false) >= row_fields) {
        // A new row; the padding tabs that held the first line at the header's width stay behind.
        replace(table, sel.end, table.text.size(), "\t\r\n");
    } else {
        replace(table, sel.end, sel.end, "\t");
    }
    return true;
}

bool PressTab(CState& table) {
    bool changed = false;
    if (table.assignmentShown) {
        select_next_code(table);
    } else if (TabAtEnd(table)) {
        changed = true;
    } else if (table.selection.start == table.selection.end && table.selection.end > content_end(table.text)) {
        place_caret(table, table.text.size());
    } else {
        select_next_field(table);
    }
    table.AlignFirstLine();
    return changed;
}

bool PressOpenBrace(CState& table) {
    std::string& text = table.text;
    const std::size_t end = content_end(text);
    if (text.size() - end >= 2) {
        text.erase(end);
        table.selection.start = std::min(table.selection.start, text.size());
        table.selection.end = std::min(table.selection.end, text.size());
    }
    replace(table, table.selection.start, table.selection.end, "{");
    table.AlignFirstLine();
    return true;
}

bool PressBackspace(CState& table, Prompter& prompter) {
    const Selection sel = table.selection;
    if (sel.start != sel.end) {
        replace(table, sel.start, sel.end, "");
    } else if (sel.end == line_span(table.text, sel.end).start) {
        prompter.beep();  // rows are never joined
        return false;
    } else {
        replace(table, sel.end - 1, sel.end, "");
    }
    table.AlignFirstLine();
    return true;
}

bool TypeText(CState& table, std::string_view typed) {
    replace(table, table.selection.start, table.selection.end, typed);
    table.AlignFirstLine();
    return true;
}

}  // namespace vrx
