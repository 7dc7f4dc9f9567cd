/*
 * Turns a verdict into the words shown for it and folds a message of several lines into one.
 */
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
            // The blank is remembered, not written, until another character follows, so white
            // space at either end vanishes: " a\r\n b " gives "a b".
            blank = !line.empty();
            continue;
        }
        if (blank) line += ' ';
        blank = false;
        line += ch;
    }
    return line;
}

}  // namespace vrx::grade
