#include "grade/grade_row.h"

namespace vrx::grade {

std::string_view verdict_name(Verdict verdict) {
    switch (verdict) {
    case Verdict::Correct:
        return "correct";
    case Verdict::NotMinimal:
        return "not minimal";
    case Verdict::Incorrect:
        return "incorrect";
    case Verdict::NotGraded:
        break;
    }
    return "not graded";
}

std::string one_line(std::string_view message) {
    std::string line;
    bool blank = false;
    for (char ch : message) {
        const bool space = ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
        if (space) {
            blank = !line.empty();
            continue;
        }
        if (blank) line += ' ';
        blank = false;
        line += ch;
    }
    return line;
}

std::string latin1_to_utf8(std::string_view text) {
    std::string utf8;
    for (char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x80) {
            utf8 += ch;
        } else {
            utf8 += static_cast<char>(0xC0 | (byte >> 6));
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

}  // namespace vrx::grade
