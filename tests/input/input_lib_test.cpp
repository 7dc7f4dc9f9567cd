#include "input/input_lib.h"

#include <gtest/gtest.h>

#include "base/messages.h"
#include "support/recording_intake.h"
#include "support/scripted_prompter.h"

namespace vrx {
namespace {

struct ValueCase {
    const char* text;
    char format;
    int nbits;
    int message;
    std::uint32_t value;
};

class TextToValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(TextToValue, AnswersMessageOrValue) {
    const ValueCase& c = GetParam();
    ValueResult r = text_to_value(c.text, c.format, c.nbits);
    EXPECT_EQ(r.message, c.message) << c.text;
    if (c.message == 0) {
        EXPECT_EQ(r.value, c.value) << c.text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Limits, TextToValue,
    ::testing::Values(ValueCase{"4294967295", '0', 32, 0, 4294967295u}, ValueCase{"4294967296", '0', 32, msg::TooLong, 0},
                      ValueCase{"04294967295", '0', 32, msg::TooLong, 0}, ValueCase{"0", '0', 4, 0, 0},
                      ValueCase{"00", '0', 4, 0, 0}, ValueCase{"0000000000000", '0', 4, 0, 0},
                      ValueCase{"16", '0', 4, msg::TooLarge, 0}, ValueCase{"15", '0', 4, 0, 15},
                      ValueCase{"37777777777", '3', 32, 0, 0xFFFFFFFFu}, ValueCase{"40000000000", '3', 32, msg::TooLong, 0},
                      ValueCase{"FFFFFFFF", '2', 32, 0, 0xFFFFFFFFu}, ValueCase{"ffffffff", '2', 32, 0, 0xFFFFFFFFu},
                      ValueCase{"1FFFFFFFF", '2', 32, msg::TooLong, 0}, ValueCase{"1G", '2', 8, msg::NotHexadecimal, 0},
                      ValueCase{"1-2", '0', 8, msg::ContainsDash, 0}, ValueCase{"8", '3', 8, msg::NotOctal, 0},
                      ValueCase{"", '0', 8, msg::MissingNumber, 0}, ValueCase{"1a", '0', 8, msg::NotDecimal, 0},
                      ValueCase{"12", '1', 8, msg::NotBinary, 0}, ValueCase{"101-1", '1', 8, 0, 5},
                      ValueCase{"-1", '1', 8, msg::IsZero, 0}, ValueCase{"11111111", '1', 7, msg::TooLarge, 0},
                      ValueCase{"1", '0', 1, 0, 1}, ValueCase{"2", '0', 1, msg::TooLarge, 0}));

TEST(ValueToText, RadixWidthCutAndPad) {
    EXPECT_EQ(value_to_text(5, '1', 3), "101");
    EXPECT_EQ(value_to_text(5, '1', 2), "01");
    EXPECT_EQ(value_to_text(255, '2', 0), "ff");
    EXPECT_EQ(value_to_text(5, '1', 6), "000101");
    EXPECT_EQ(value_to_text(0, '0', 0), "0");
    EXPECT_EQ(value_to_text(8, '3', 0), "10");
    EXPECT_EQ(value_to_text(0xFFFFFFFFu, '1', 32), std::string(32, '1'));
}

TEST(ReadTermToken, NumberFillsValueAndBinaryText) {
    test::RecordingPiIntake intake;
    test::ScriptedPrompter prompter;
    ASSERT_TRUE(read_term_token(&intake, "5", '0', 4, TermSide::Input, read_mode::Terms, prompter));
    EXPECT_EQ(intake.fields.input_value, 5u);
    EXPECT_EQ(intake.fields.input_text, "0101");
    ASSERT_TRUE(read_term_token(&intake, "a", '2', 5, TermSide::Output, read_mode::Tables, prompter));
    EXPECT_EQ(intake.fields.output_value, 10u);
    EXPECT_EQ(intake.fields.output_text, "01010");
    EXPECT_TRUE(prompter.prompts.empty());
}

TEST(ReadTermToken, BinaryStringsAndTheirMessages) {
    test::RecordingPiIntake intake;
    test::ScriptedPrompter prompter;
    ASSERT_TRUE(read_term_token(&intake, "10-1", '1', 4, TermSide::Input, read_mode::Terms, prompter));
    EXPECT_EQ(intake.fields.input_text, "10-1");

    EXPECT_FALSE(read_term_token(&intake, "10-", '1', 4, TermSide::Input, read_mode::Terms, prompter));
    EXPECT_FALSE(read_term_token(&intake, "10#1", '1', 4, TermSide::Input, read_mode::Terms, prompter));
    EXPECT_EQ(prompter.texts(), (std::vector<std::string>{"Improper length of the Binary String!",
                                                          "Non-binary character--Binary character required!"}));
    EXPECT_EQ(intake.fields.input_text, "10-1") << "a refused text leaves the fields alone";

    EXPECT_TRUE(read_term_token(&intake, "10#1", '1', 4, TermSide::Input, read_mode::PartialGraphChecker, prompter));
    EXPECT_EQ(intake.fields.input_text, "10#1");
}

TEST(ReadTermToken, ValueOnlyModeLeavesFieldsAlone) {
    test::RecordingPiIntake intake;
    test::ScriptedPrompter prompter;
    std::uint16_t result = 0;
    ASSERT_TRUE(read_term_token(&intake, "17", '3', 8, TermSide::Input, read_mode::ValueOnly, prompter, &result));
    EXPECT_EQ(result, 15);
    EXPECT_TRUE(intake.fields.input_text.empty());
    ASSERT_TRUE(read_term_token(nullptr, "0110", '1', 4, TermSide::Input, read_mode::ValueOnly, prompter, &result));
    EXPECT_EQ(result, 6);
}

TEST(IsValidAssignment, RangeAndWidth) {
    test::ScriptedPrompter prompter;
    EXPECT_TRUE(is_valid_assignment({0, 3}, 2, prompter));
    EXPECT_TRUE(prompter.prompts.empty());
    EXPECT_FALSE(is_valid_assignment({}, 2, prompter));
    EXPECT_TRUE(prompter.prompts.empty()) << "an empty list is refused silently";
    EXPECT_FALSE(is_valid_assignment({0, 4}, 2, prompter));
    EXPECT_FALSE(is_valid_assignment({0}, 17, prompter));
    EXPECT_EQ(prompter.texts(), (std::vector<std::string>(2, "Error From InputLib->is_valid_assignment")));
}

TEST(StripComments, RemovesAndDetectsUnbalanced) {
    struct Case {
        std::string in;
        bool ok;
        std::string out;
    };
    for (const Case& c : std::vector<Case>{{"{x}10{y}", true, "10"},
                                          {"10}", false, "10}"},
                                          {"1 {odd 3.", false, ""},
                                          {"{a{b}c}", false, "c}"},
                                          {"a} {b}", false, ""},
                                          {"plain", true, "plain"}}) {
        std::string text = c.in;
        EXPECT_EQ(strip_comments(text), c.ok) << c.in;
        if (!c.out.empty()) {
            EXPECT_EQ(text, c.out) << c.in;
        }
    }
}

TEST(NextToken, SplitsTrimsAndChecksLength) {
    std::string text = "  ab  ,cd.ef";
    Token t = next_token(text, ",.");
    EXPECT_EQ(t.text, "ab");
    EXPECT_EQ(t.delimiter, ',');
    EXPECT_EQ(text, "cd.ef");
    t = next_token(text, ",.", {2, true});
    EXPECT_EQ(t.text, "cd");
    EXPECT_TRUE(t.length_ok);
    t = next_token(text, ",.", {1, false});
    EXPECT_EQ(t.text, "ef");
    EXPECT_EQ(t.delimiter, 0);
    EXPECT_FALSE(t.length_ok);
    EXPECT_TRUE(text.empty());

    std::string quoted = "A' B";
    EXPECT_EQ(next_token(quoted, "' ").text, "A'") << "a quote delimiter stays with its token";
}

TEST(TextHelpers, CountFieldsLastContentLineSelectTokenTabWidth) {
    EXPECT_EQ(count_fields("a b c", " ", false), 3);
    EXPECT_EQ(count_fields("", " ", false), 1);
    EXPECT_EQ(count_fields("a\tb\t\t", "\t", true), 4);
    EXPECT_EQ(count_fields("a\tb\t\t", "\t", false), 2);

    EXPECT_EQ(last_content_line({"1 3.", "", "  {note}  ", "   "}), 1);
    EXPECT_EQ(last_content_line({"", " "}), 0);

    Selection s = select_token("ab  cd", 2, " ");
    EXPECT_EQ(s.start, 4u);
    EXPECT_EQ(s.end, 4u);
    s = select_token("ab  cd", 0, " ");
    EXPECT_EQ(s.start, 0u);
    EXPECT_EQ(s.end, 2u);

    EXPECT_EQ(tab_width("a\tb", {8, 16}), 9);
    EXPECT_EQ(tab_width("\t\t\tx", {4, 8}), 13);
    EXPECT_EQ(tab_width("abc", {}), 3);
}

TEST(SplitLines, CrLfAndWholeLines) {
    EXPECT_EQ(split_lines("a\r\nb\nc"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(split_lines(std::string(300, 'x') + "\r\ny"), (std::vector<std::string>{std::string(300, 'x'), "y"}));
}

TEST(WithoutBlanks, OnlyBlanksAtTheEndsGo) {
    const struct {
        std::string_view text, leading, surrounding;
    } cases[] = {
        {"  a b  ", "a b  ", "a b"}, {"a", "a", "a"}, {"   ", "", ""}, {"", "", ""}, {"\ta ", "\ta ", "\ta"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(without_leading_blanks(c.text), c.leading) << c.text;
        EXPECT_EQ(without_surrounding_blanks(c.text), c.surrounding) << c.text;
    }
}

}  // namespace
}  // namespace vrx
