#include "input/input_lib.h"

#include <algorithm>

#include "base/messages.h"
#include "base/prompter.h"
#include "terms/bits.h"

namespace vrx {

namespace {

bool is_binary_format(char format) { return format == format_code::Binary || format == format_code::StraightBinary; }

int radix_of(char format) {
    switch (format) {
        case format_code::Binary:
        case format_code::StraightBinary: return 2;
        case format_code::Hexadecimal: return 16;
        case format_code::Octal: return 8;
        default: return 10;
    }
}

int digit_value(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'z') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'Z') return ch - 'A' + 10;
    return 99;
}

bool exceeds_length(std::string_view text, char format) {
    switch (format) {
        case format_code::Decimal:
            return text.size() > 10 || (text.size() == 10 && text > "4294967295");
        case format_code::Binary:
        case format_code::StraightBinary: return text.size() > 32;
        case format_code::Hexadecimal: return text.size() > 8;
        case format_code::Octal:
            return text.size() > 11 || (text.size() == 11 && text > "37777777777");
        default: return false;
    }
}

bool is_blank(char ch) { return ch == ' '; }

}  // namespace

int check_digit(char ch, char format) {
    switch (format) {
        case format_code::Decimal: return (ch >= '0' && ch <= '9') ? 0 : msg::NotDecimal;
        case format_code::Binary:
        case format_code::StraightBinary: return (ch == '0' || ch == '1' || ch == '-') ? 0 : msg::NotBinary;
        case format_code::Hexadecimal: return digit_value(ch) < 16 ? 0 : msg::NotHexadecimal;
        case format_code::Octal: return (ch >= '0' && ch <= '7') ? 0 : msg::NotOctal;
        default: return 0;
    }
}

ValueResult text_to_value(std::string_view text, char format, int nbits) {
    if (text.empty()) return {msg::MissingNumber};
    if (!is_binary_format(format) && text.find('-') != std::string_view::npos) return {msg::ContainsDash};
    for (char ch : text)
        if (int message = check_digit(ch, format)) return {message};
    if (std::all_of(text.begin(), text.end(), [](char ch) { return ch == '0'; })) return {0, 0};
    if (exceeds_length(text, format)) return {msg::TooLong};

    // The length limits keep every accepted text within 32 bits; 64-bit arithmetic covers
    // formats outside the table, which have no limit.
    const unsigned radix = static_cast<unsigned>(radix_of(format));
    std::uint64_t value = 0;
    for (char ch : text) {
        int digit = digit_value(ch);
        if (digit >= static_cast<int>(radix)) break;
        value = value * radix + static_cast<unsigned>(digit);
        if (value > 0xFFFFFFFFull) return {msg::TooLarge};
    }
    if (value == 0) return {msg::IsZero};
    if (value > full_mask(nbits)) return {msg::TooLarge};
    return {0, static_cast<std::uint32_t>(value)};
}

std::string value_to_text(std::uint32_t value, char format, int width) {
    static constexpr char kDigits[] = "0123456789abcdef";
    const unsigned radix = static_cast<unsigned>(radix_of(format));
    std::string text;
    do {
        text.insert(text.begin(), kDigits[value % radix]);
        value /= radix;
    } while (value != 0);
    if (width > 0) {
        const auto w = static_cast<std::size_t>(width);
        if (text.size() > w) text.erase(0, text.size() - w);
        if (text.size() < w) text.insert(0, w - text.size(), '0');
    }
    return text;
}

bool read_term_token(TermIntake* intake, std::string_view text, char format, int nbits, TermSide side,
                     int mode, Prompter& prompter, std::uint16_t* result) {
    if (is_binary_format(format)) {
        if (text.size() != static_cast<std::size_t>(nbits)) {
            prompter.show(msg::BinaryLength);
            return false;
        }
        for (char ch : text) {
            if (ch == '#' && mode == read_mode::PartialGraphChecker) continue;
            if (int message = check_digit(ch, format)) {
                prompter.show(message);
                return false;
            }
        }
        if (mode == read_mode::ValueOnly) {
            // The value of the 1 digits; the callers asking for a value give fully specified codes.
            std::uint32_t value = 0;
            for (char ch : text) value = (value << 1) | (ch == '1' ? 1u : 0u);
            if (result) *result = static_cast<std::uint16_t>(value);
        } else if (intake) {
            (side == TermSide::Input ? intake->fields.input_text : intake->fields.output_text) = std::string(text);
        }
        return true;
    }

    ValueResult converted = text_to_value(text, format, nbits);
    if (converted.message != 0) {
        prompter.show(converted.message);
        return false;
    }
    if (mode == read_mode::ValueOnly) {
        if (result) *result = static_cast<std::uint16_t>(converted.value);
    } else if (intake) {
        auto& fields = intake->fields;
        std::string bits = value_to_text(converted.value, format_code::Binary, nbits);
        if (side == TermSide::Input) {
            fields.input_value = converted.value;
            fields.input_text = std::move(bits);
        } else {
            fields.output_value = converted.value;
            fields.output_text = std::move(bits);
        }
    }
    return true;
}

bool is_valid_assignment(const std::vector<std::uint16_t>& codes, int nbits, Prompter& prompter) {
    if (codes.empty()) return false;
    const bool valid = nbits <= 16 && std::all_of(codes.begin(), codes.end(), [nbits](std::uint16_t code) {
                           return code <= full_mask(nbits);
                       });
    if (!valid) prompter.show("Error From InputLib->is_valid_assignment");
    return valid;
}

bool strip_comments(std::string& text) {
    for (std::size_t open; (open = text.find('{')) != std::string::npos;) {
        std::size_t close = text.find('}');
        // No closing bracket, or the first '}' stands before the first '{': unbalanced.
        if (close == std::string::npos || close < open) return false;
        text.erase(open, close - open + 1);
    }
    return text.find('}') == std::string::npos;
}

Token next_token(std::string& text, std::string_view delimiters, TokenOptions options) {
    std::size_t start = 0;
    while (start < text.size() && is_blank(text[start])) ++start;
    text.erase(0, start);

    Token token;
    std::size_t found = text.find_first_of(delimiters);
    if (found == std::string::npos) {
        token.text = std::move(text);
        text.clear();
    } else {
        token.delimiter = text[found];
        const bool keep_quote = token.delimiter == '\'';
        token.text = text.substr(0, keep_quote ? found + 1 : found);
        text.erase(0, found + 1);
    }
    while (!token.text.empty() && is_blank(token.text.back())) token.text.pop_back();

    if (options.expected_length != 0) {
        token.length_ok = options.exact ? token.text.size() == options.expected_length
                                        : token.text.size() <= options.expected_length;
    }
    return token;
}

int count_fields(std::string_view line, std::string_view delimiters, bool count_trailing_tabs) {
    std::string text(line);
    std::size_t end = text.find_last_not_of(" \t");
    end = end == std::string::npos ? 0 : end + 1;
    const auto trailing_tabs = std::count(text.begin() + static_cast<std::ptrdiff_t>(end), text.end(), '\t');
    text.erase(end);

    int fields = 0;
    while (!text.empty()) {
        next_token(text, delimiters);
        ++fields;
    }
    fields = std::max(fields, 1);
    if (count_trailing_tabs) fields += static_cast<int>(trailing_tabs);
    return fields;
}

int last_content_line(const std::vector<std::string>& lines) {
    for (std::size_t i = lines.size(); i-- > 0;) {
        std::string_view line(lines[i]);
        std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos) continue;
        std::size_t last = line.find_last_not_of(" \t");
        std::string_view trimmed = line.substr(first, last - first + 1);
        if (trimmed.front() == '{' && trimmed.back() == '}') continue;
        return static_cast<int>(i + 1);
    }
    return 0;
}

Selection select_token(std::string_view text, std::size_t position, std::string_view delimiters) {
    position = std::min(position, text.size());
    auto is_delimiter = [&](std::size_t i) { return delimiters.find(text[i]) != std::string_view::npos; };
    if (position < text.size() && is_delimiter(position)) {
        std::size_t after = position;
        while (after < text.size() && is_delimiter(after)) ++after;
        return {after, after};
    }
    std::size_t end = position;
    while (end < text.size() && !is_delimiter(end)) ++end;
    if (end == position && end < text.size()) ++end;
    return {position, end};
}

int tab_width(std::string_view line, const std::vector<int>& tab_stops) {
    const int spacing = tab_stops.size() >= 2 ? tab_stops.back() - tab_stops[tab_stops.size() - 2]
                        : tab_stops.size() == 1 ? tab_stops.front()
                                                : 8;
    int column = 0;
    for (char ch : line) {
        if (ch != '\t') {
            ++column;
            continue;
        }
        auto next = std::upper_bound(tab_stops.begin(), tab_stops.end(), column);
        if (next != tab_stops.end()) {
            column = *next;
        } else {
            const int last = tab_stops.empty() ? 0 : tab_stops.back();
            column = last + ((column - last) / std::max(spacing, 1) + 1) * std::max(spacing, 1);
        }
    }
    return column;
}

std::string_view without_leading_blanks(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string_view{} : text.substr(start);
}

std::string_view without_surrounding_blanks(std::string_view text) {
    text = without_leading_blanks(text);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::vector<std::string> split_lines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace vrx
