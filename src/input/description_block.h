#pragma once
// The blocks that the Terms and Equations languages read one at a time: the lines of one
// function description, up to a line holding '.', an empty line or the last line.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/check_result.h"

namespace vrx {

bool is_blank_text(std::string_view text);

// Text gathered from several lines, each character remembering where it stood, so a failure
// can put the caret on the offending token after comments were removed.
class PlacedText {
public:
    // Appends the line, preceded by `joiner` (placed at the line's start).
    void append(std::string_view line, int line_number, std::string_view joiner = {});

    // Removes {comments} with the rule of strip_comments(); false when they do not balance.
    bool strip_comments();

    const std::string& text() const { return text_; }
    Caret place(std::size_t offset) const { return offset < places_.size() ? places_[offset] : end_; }
    bool empty_after_comments() const;

private:
    std::string text_;
    std::vector<Caret> places_;
    Caret end_;
};

struct DescriptionBlock {
    PlacedText text;
    int first_line = 0;
    int last_line = 0;
    bool has_period = false;
};

// Reads lines from `next` on: each line is appended with `joiner` before it; the block ends
// after a line that contains '.', at an empty line, or after the last line. Empty lines alone
// give no block.
std::optional<DescriptionBlock> collect_block(const std::vector<std::string>& lines, std::size_t& next,
                                              std::string_view joiner);

}  // namespace vrx
