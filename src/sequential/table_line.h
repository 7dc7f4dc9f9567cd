#pragma once
// One line of a state table as the check reads it: comments removed, fields separated by runs
// of blanks, and each field's column on the line as typed (so a caret lands on the right
// character even when a comment stood before it).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vrx {

inline constexpr std::string_view kBlanks = " \t";

bool is_blank_char(char ch);
// Empty, blanks only, or (trimmed) a whole-line {comment}: not a row.
bool is_ignored_table_line(std::string_view line);

class TableLine {
public:
    struct Field {
        std::string text;
        int column = 0;  // where the field starts on the line as typed
    };

    // None when the comment brackets of the line do not balance.
    static std::optional<TableLine> read(std::string_view line);

    // Skips blanks and takes the run of characters up to the next blank.
    Field next();
    // Nothing but blanks is left.
    bool empty() const;
    // The text from the next non-blank character on.
    std::string_view rest() const;
    // Drops everything up to and including the next tab; false when there is no tab.
    bool skip_past_tab();

private:
    void skip_blanks();
    int column_at(std::size_t pos) const;

    std::string text_;
    std::vector<int> origin_;  // column on the typed line of each character of text_
    int typed_length_ = 0;
    std::size_t pos_ = 0;
};

}  // namespace vrx
