// Formatting of the table text: single tabs between fields, and the first line held at the
// width of the header so the body scrolls like the header pane.

#include <string>
#include <vector>

#include "sequential/state_table.h"
#include "sequential/table_line.h"
#include "sequential/table_text.h"

namespace vrx {

namespace {

constexpr std::size_t kCountedLineLength = 1023;

// Fields separated by exactly one tab, trailing blanks gone, comments and the blanks after
// them left as typed. Leading blanks stay: they are not between two fields.
std::string format_line(std::string_view line) {
    std::string out;
    std::size_t i = 0;
    const std::size_t n = line.size();
    auto blank_run_end = [&](std::size_t from) {
        while (from < n && is_blank_char(line[from])) ++from;
        return from;
    };
    const std::size_t lead = blank_run_end(0);
    out.append(line.substr(0, lead));
    i = lead;
    while (i < n) {
        if (line[i] == '{') {
            const std::size_t close = line.find('}', i);
            if (close == std::string_view::npos) {
                out.append(line.substr(i));
                break;
            }
            out.append(line.substr(i, close + 1 - i));
            i = close + 1;
            const std::size_t after = blank_run_end(i);
            if (after == n) break;
            out.append(line.substr(i, after - i));
            i = after;
        } else if (is_blank_char(line[i])) {
            const std::size_t after = blank_run_end(i);
            if (after == n) break;
            out += '\t';
            i = after;
        } else {
            out += line[i++];
        }
    }
    return out;
}

}  // namespace

std::vector<std::string> split_text(std::string_view text) { return split_lines(text); }

std::string join_lines(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += "\r\n";
        out += lines[i];
    }
    return out;
}

LineSpan line_span(std::string_view text, std::size_t position) {
    if (position > text.size()) position = text.size();
    std::size_t start = 0;
    if (position > 0) {
        const std::size_t newline = text.rfind('\n', position - 1);
        if (newline != std::string_view::npos) start = newline + 1;
    }
    std::size_t end = text.find('\n', position);
    if (end == std::string_view::npos) end = text.size();
    else if (end > start && text[end - 1] == '\r') --end;
    return {start, end};
}

void CState::FormatTable() {
    std::vector<std::string> lines = split_text(text);
    for (std::string& line : lines)
        if (!is_ignored_table_line(line)) line = format_line(line);
    const std::size_t before = text.size();
    text = join_lines(lines);
    // The selection keeps its place as far as the shorter text allows.
    if (text.size() != before) {
        selection.start = std::min(selection.start, text.size());
        selection.end = std::min(selection.end, text.size());
    }
    AlignFirstLine();
}

void CState::AlignFirstLine() {
    const LineSpan first = line_span(text, 0);
    if (selection.end > first.end) return;  // the caret is not on the first line
    std::string line = text.substr(first.start, first.end - first.start);
    if (line.find('{') != std::string::npos) return;

    // Fields are counted over the first 1023 characters only; a longer line is left alone.
    if (line.size() >= kCountedLineLength) return;

    const int target = static_cast<int>(TabStops().size()) + 1;
    const int fields = count_fields(line, kBlanks, true);
    bool changed = fields < target;
    if (changed) line.append(static_cast<std::size_t>(target - fields), '\t');
    while (!line.empty() && count_fields(line, kBlanks, true) > target) {
        line.pop_back();
        changed = true;
    }
    if (!changed) return;
    text.replace(first.start, first.end - first.start, line);
    selection.start = std::min(selection.start, line.size());
    selection.end = std::min(selection.end, line.size());
}

}  // namespace vrx
