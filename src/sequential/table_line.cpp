#include "sequential/table_line.h"

#include <numeric>

#include "input/input_lib.h"

namespace vrx {

bool is_blank_char(char ch) { return ch == ' ' || ch == '\t'; }

bool is_ignored_table_line(std::string_view line) {
    const std::size_t first = line.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return true;
    const std::size_t last = line.find_last_not_of(kBlanks);
    return line[first] == '{' && line[last] == '}';
}

std::optional<TableLine> TableLine::read(std::string_view line) {
    std::string verdict(line);
    if (!strip_comments(verdict)) return std::nullopt;

    TableLine result;
    result.text_ = std::string(line);
    result.typed_length_ = static_cast<int>(line.size());
    result.origin_.resize(line.size());
    std::iota(result.origin_.begin(), result.origin_.end(), 0);
    // The same removals strip_comments made: the first '{' to the first '}', which (the
    // brackets being balanced) follows it.
    for (std::size_t open; (open = result.text_.find('{')) != std::string::npos;) {
        const std::size_t close = result.text_.find('}');
        const auto from = static_cast<std::ptrdiff_t>(open);
        const auto to = static_cast<std::ptrdiff_t>(close + 1);
        result.text_.erase(open, close - open + 1);
        result.origin_.erase(result.origin_.begin() + from, result.origin_.begin() + to);
    }
    return result;
}

void TableLine::skip_blanks() {
    while (pos_ < text_.size() && is_blank_char(text_[pos_])) ++pos_;
}

int TableLine::column_at(std::size_t pos) const {
    return pos < origin_.size() ? origin_[pos] : typed_length_;
}

TableLine::Field TableLine::next() {
    skip_blanks();
    Field field;
    field.column = column_at(pos_);
    const std::size_t start = pos_;
    while (pos_ < text_.size() && !is_blank_char(text_[pos_])) ++pos_;
    field.text = text_.substr(start, pos_ - start);
    return field;
}

bool TableLine::empty() const { return rest().empty(); }

std::string_view TableLine::rest() const {
    std::string_view view(text_);
    view.remove_prefix(pos_);
    const std::size_t first = view.find_first_not_of(kBlanks);
    return first == std::string_view::npos ? std::string_view{} : view.substr(first);
}

bool TableLine::skip_past_tab() {
    const std::size_t tab = text_.find('\t', pos_);
    if (tab == std::string::npos) return false;
    pos_ = tab + 1;
    return true;
}

}  // namespace vrx
