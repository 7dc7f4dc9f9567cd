#pragma once
// Text operations of the state table view: lines of the text, and the keys that make typing a
// table convenient (Tab moves between fields or starts the next row, '{' drops the padding
// tabs, Backspace never joins rows). After every key the first line is aligned.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vrx {

struct CState;
class Prompter;

// The lines of a text at CR LF or LF, uncut.
std::vector<std::string> split_text(std::string_view text);
std::string join_lines(const std::vector<std::string>& lines);

// The line holding a position: its first character and the end of its content (before CR LF).
struct LineSpan {
    std::size_t start = 0;
    std::size_t end = 0;
};
LineSpan line_span(std::string_view text, std::size_t position);

// Tab at the end of the text (trailing tabs not counted): inserts a tab, and a line break after
// it when the caret's line already holds a whole row, so Tab after a row's last field starts the
// next row. Answers false when the caret does not stand there.
bool TabAtEnd(CState& table);

// The keys the table view handles itself. Each answers true when it changed the text (which
// clears the table's formatted mark).
bool PressTab(CState& table);
bool PressOpenBrace(CState& table);
bool PressBackspace(CState& table, Prompter& prompter);
// Any other typing: the selection is replaced by the text.
bool TypeText(CState& table, std::string_view typed);

}  // namespace vrx
