#include "minimize/output_text.h"

#include <algorithm>
#include <vector>

#include "base/prompter.h"

namespace vrx {

namespace {

std::vector<std::string_view> window_lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return lines;
}

bool equals_is_first_non_blank(std::string_view line)
{
    std::size_t first = line.find_first_not_of(" \t");
    return first != std::string_view::npos && line[first] == '=';
}

}  // namespace

void OutputText::move_to_end(bool /*no_scroll*/)
{
    caret_ = anchor_ = text_.size();
}

void OutputText::append(std::string_view text)
{
    const std::size_t start = std::min(anchor_, caret_);
    const std::size_t end = std::max(anchor_, caret_);
    text_.replace(start, end - start, text);
    caret_ = anchor_ = start + text.size();
}

void OutputText::write(std::string_view text, std::size_t length)
{
    append(text.substr(0, length));
}

std::string OutputText::last_char(bool /*no_scroll*/)
{
    if (text_.empty()) {
        caret_ = anchor_ = 0;
        return {};
    }
    anchor_ = text_.size() - 1;
    caret_ = text_.size();
    return text_.substr(anchor_);
}

std::string OutputText::get_equation(Prompter& prompter) const
{
    const std::vector<std::string_view> lines = window_lines(text_);
    std::string collected;
    bool found = false;
    bool need_name_line = false;
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        if (line->empty())
            continue;
        collected.insert(0, *line);
        if (need_name_line) {
            found = true;
            break;
        }
        if (line->find('=') == std::string_view::npos)
            continue;
        if (equals_is_first_non_blank(*line)) {
            // The function's name stands on the nearest non-empty line above.
            need_name_line = true;
            continue;
        }
        found = true;
        break;
    }
    if (need_name_line)
        found = true;
    if (!found)
        prompter.show("Cout::get_equation: line with Equal is not found");
    if (collected.empty() || collected.back() != '.')
        collected += '.';
    return collected;
}

void OutputText::clear()
{
    text_.clear();
    caret_ = anchor_ = 0;
}

void OutputText::record_equation(int slot, EquationRecord record)
{
    if (slot >= 0 && slot < kEquationSlots)
        equations_[static_cast<std::size_t>(slot)] = std::move(record);
}

const std::optional<EquationRecord>& OutputText::equation(int slot) const
{
    static const std::optional<EquationRecord> none;
    if (slot < 0 || slot >= kEquationSlots)
        return none;
    return equations_[static_cast<std::size_t>(slot)];
}

void OutputText::clear_records()
{
    for (auto& slot : equations_)
        slot.reset();
    counts_.reset();
}

}  // namespace vrx
