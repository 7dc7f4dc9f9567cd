#include "input/auto_entry.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "support/scripted_prompter.h"

namespace vrx {
namespace {

// An edit view in automatic entry mode that is typed into at its end, as a user fills a table.
class TypedTable {
public:
    TypedTable(int variables, int functions) : entry(variables, functions) { text = entry.start(); }

    void type(char ch) { type_at(ch, text.size()); }

    void type_at(char ch, std::size_t caret) {
        const std::size_t line_start = text.rfind('\n', caret == 0 ? 0 : caret - 1);
        const std::size_t from = line_start == std::string::npos || caret == 0 ? 0 : line_start + 1;
        const std::size_t line_end = std::min(text.find('\n', caret), text.size());
        TypingPlace place;
        place.line = static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(caret), '\n'));
        place.line_length = line_end - from;
        place.at_text_end = caret == text.size();
        AutoEntryStep step = entry.typed(ch, place, prompter);
        text.insert(caret, 1, ch);
        text.insert(caret + 1, step.insert_after);
        ended = ended || step.ended;
    }
    void type(const std::string& keys) {
        for (char ch : keys) type(ch);
    }

    AutoEntry entry;
    test::ScriptedPrompter prompter;
    std::string text;
    bool ended = false;
};

TEST(AutoEntry, LabelsEveryRowOfAThreeVariableTableAndEndsAfterTheLastValue) {
    TypedTable table(3, 2);
    EXPECT_EQ(table.text, "000  ");
    const char* values[] = {"00", "01", "1-", "11", "10", "00", "01", "11"};
    for (int row = 0; row < 8; ++row) {
        EXPECT_TRUE(table.entry.active()) << row;
        table.type(values[row]);
        if (row < 7) table.type('\n');
    }
    EXPECT_EQ(table.text, "000  00\n001  01\n010  1-\n011  11\n100  10\n101  00\n110  01\n111  11");
    EXPECT_TRUE(table.ended);
    EXPECT_FALSE(table.entry.active());
    EXPECT_EQ(table.prompter.texts(), std::vector<std::string>{"End of Auto-input"});

    // Afterwards characters are plain text.
    table.type('\n');
    EXPECT_EQ(table.text.back(), '\n');
    EXPECT_EQ(table.prompter.prompts.size(), 1u);
}

TEST(AutoEntry, StartsWithTheFirstLabelAndWritesTheNextOnEnter) {
    TypedTable table(2, 1);
    EXPECT_EQ(table.text, "00  ");
    table.type("1\n");
    EXPECT_EQ(table.text, "00  1\n01  ");
    EXPECT_EQ(table.entry.labels_written(), 2u);
}

TEST(AutoEntry, EndsOnEnterOnceEveryLabelIsWritten) {
    TypedTable table(1, 2);
    table.type("1\n");
    EXPECT_EQ(table.text, "0  1\n1  ");
    table.type('\n');
    EXPECT_TRUE(table.ended);
    EXPECT_EQ(table.text, "0  1\n1  \n");
    EXPECT_EQ(table.prompter.only_text(), "End of Auto-input");
}

TEST(AutoEntry, WritesNoLabelForEnterInsideTheText) {
    TypedTable table(2, 1);
    table.type("1\n");
    table.type_at('\n', 2);  // inside the first row
    EXPECT_EQ(table.text, "00\n  1\n01  ");
    EXPECT_EQ(table.entry.labels_written(), 2u);
    EXPECT_TRUE(table.entry.active());
}

TEST(AutoEntry, F12EndsTheModeAtOnce) {
    TypedTable table(3, 1);
    table.type("1\n0");
    table.entry.finish(table.prompter);
    EXPECT_FALSE(table.entry.active());
    EXPECT_EQ(table.prompter.only_text(), "End of Auto-input");
    table.type('\n');
    EXPECT_EQ(table.text, "000  1\n001  0\n");  // no further label
    table.entry.finish(table.prompter);          // ending twice shows nothing more
    EXPECT_EQ(table.prompter.prompts.size(), 1u);
}

}  // namespace
}  // namespace vrx
