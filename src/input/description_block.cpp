#include "input/description_block.h"

#include <algorithm>

#include "input/input_lib.h"

namespace vrx {

bool is_blank_text(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char ch) { return ch == ' ' || ch == '\t'; });
}

void PlacedText::append(std::string_view line, int line_number, std::string_view joiner) {
    for (char ch : joiner) {
        text_ += ch;
        places_.push_back({line_number, 0});
    }
    for (std::size_t column = 0; column < line.size(); ++column) {
        text_ += line[column];
        places_.push_back({line_number, static_cast<int>(column)});
    }
    end_ = {line_number, static_cast<int>(line.size())};
}

bool PlacedText::strip_comments() {
    std::string check = text_;
    if (!vrx::strip_comments(check)) return false;
    for (std::size_t open; (open = text_.find('{')) != std::string::npos;) {
        const std::size_t close = text_.find('}');
        text_.erase(open, close - open + 1);
        places_.erase(places_.begin() + static_cast<std::ptrdiff_t>(open),
                      places_.begin() + static_cast<std::ptrdiff_t>(close + 1));
    }
    return true;
}

bool PlacedText::empty_after_comments() const {
    std::string stripped = text_;
    return vrx::strip_comments(stripped) && is_blank_text(stripped);
}

std::optional<DescriptionBlock> collect_block(const std::vector<std::string>& lines, std::size_t& next,
                                              std::string_view joiner) {
    DescriptionBlock block;
    bool any = false;
    while (next < lines.size()) {
        const std::string& line = lines[next];
        if (is_blank_text(line)) {
            ++next;
            if (any) break;
            continue;
        }
        if (!any) block.first_line = static_cast<int>(next);
        block.text.append(line, static_cast<int>(next), joiner);
        block.last_line = static_cast<int>(next);
        any = true;
        ++next;
        if (line.find('.') != std::string::npos) {
            block.has_period = true;
            break;
        }
    }
    if (!any) return std::nullopt;
    return block;
}

}  // namespace vrx
