// The output text's writing primitives and the equation reader.

#include <gtest/gtest.h>

#include "minimize/output_text.h"
#include "support/scripted_prompter.h"

namespace vrx {
namespace {

TEST(OutputText, AppendWritesAtTheCaretAndReplacesTheSelection)
{
    OutputText out("abc");
    out.append("d");
    EXPECT_EQ(out.text(), "abcd");
    EXPECT_EQ(out.last_char(), "d");
    out.append("XY");  // replaces the selected last character
    EXPECT_EQ(out.text(), "abcXY");
    out.move_to_end();
    out.write("12345", 2);
    EXPECT_EQ(out.text(), "abcXY12");
    EXPECT_EQ(OutputText().last_char(), "");
}

TEST(OutputText, GetEquation)
{
    struct Case {
        std::string text;
        std::string equation;
        bool message;
    };
    const std::vector<Case> cases{
        {"header\r\nF1 = A B + C\r\n", "F1 = A B + C.", false},
        {"F1\r\n= A B + C\r\n", "F1= A B + C.", false},
        {"F1\r\n\r\n= A B + C\r\n\r\n", "F1= A B + C.", false},
        {"X = 1\r\nF = A B +\r\n C D .\r\n", "F = A B + C D .", false},
        {"no equation here\r\n", "no equation here.", true},
    };
    for (const Case& c : cases) {
        test::ScriptedPrompter prompter;
        EXPECT_EQ(OutputText(c.text).get_equation(prompter), c.equation) << c.text;
        EXPECT_EQ(prompter.only_text(), c.message ? "Cout::get_equation: line with Equal is not found" : "");
    }
}

}  // namespace
}  // namespace vrx
