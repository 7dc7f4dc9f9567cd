#include <gtest/gtest.h>

#include "sequential/format_dialog.h"
#include "sequential/table_setup.h"
#include "support/scripted_prompter.h"
#include "table_fixture.h"

namespace vrx {
namespace {

using test::Machine;
using test::make_table;
using test::ScriptedHost;

TEST(FormatDialog, RangesFollowTheColumns) {
    StateTableFormatDialog d;
    EXPECT_EQ(d.RangeError(), std::nullopt);
    d.columnCount = 3;
    EXPECT_EQ(d.RangeError(), "Please enter an integer between 2 and 32.");
    d.inputCount = 2;
    EXPECT_EQ(d.RangeError(), std::nullopt);
    d.columnCount = 1;
    d.inputCount = 0;
    EXPECT_EQ(d.RangeError(), std::nullopt) << "one column needs no input";
    d.columnCount = 33;
    EXPECT_EQ(d.RangeError(), "Please enter an integer between 1 and 32.");
    d = {};
    d.nameLength = 6;
    EXPECT_EQ(d.RangeError(), "Please enter an integer between 1 and 5.");
    d = {};
    d.outputCount = 0;
    EXPECT_EQ(d.RangeError(), std::nullopt);
}

TEST(FormatDialog, NewTableStartsEmptyWithDefaultHeadingsAndNames) {
    ScriptedHost host;
    test::ScriptedPrompter prompter;
    StateTableFormatDialog d;
    d.columnCount = 4;
    d.inputCount = 3;
    d.outputCount = 2;
    CState table = NewStateTable(d, host, prompter);
    EXPECT_EQ(table.params.columnCount, 4);
    EXPECT_EQ(table.headingValues, (std::vector<std::uint32_t>{0, 1, 2, 3}));
    EXPECT_EQ(table.headingMasks, (std::vector<std::uint32_t>{7, 7, 7, 7}));
    EXPECT_EQ(table.names.names(names_list::Variables), (NameList{"X1", "X2", "X3"}));
    EXPECT_EQ(table.names.names(names_list::Functions), (NameList{"Z1", "Z2"}));
    EXPECT_EQ(table.stateCount, 0);
    EXPECT_EQ(table.defaultAssignment, '1');
    EXPECT_TRUE(table.text.empty());
    EXPECT_TRUE(host.seenNames.empty());
}

TEST(FormatDialog, ChangingCountsKeepsNamesAndResetsHeadings) {
    CState table = make_table("", Machine{2, 1, 1, 2, false});
    table.names.set_names(names_list::Variables, {"x"});
    table.names.set_names(names_list::Functions, {"z"});
    table.params.headingMode = heading_mode::Entered;
    table.headingValues = {1, 0};
    StateTableFormatDialog d = StateTableFormatDialog::From(table);
    d.inputCount = 2;
    d.outputCount = 2;
    d.namesCode = names_code::Current;
    d.headingMode = heading_mode::Current;
    ScriptedHost host;
    test::ScriptedPrompter prompter;
    EXPECT_TRUE(ApplyParameters(table, d, false, host, prompter));
    EXPECT_EQ(table.names.names(names_list::Variables), (NameList{"x", "X2"}));
    EXPECT_EQ(table.names.names(names_list::Functions), (NameList{"z", "Z2"}));
    EXPECT_EQ(table.headingValues, (std::vector<std::uint32_t>{0, 1}));
    EXPECT_EQ(table.headingMasks, (std::vector<std::uint32_t>{3, 3}));

    d = StateTableFormatDialog::From(table);
    EXPECT_FALSE(ApplyParameters(table, d, false, host, prompter)) << "nothing changed: no new header";
}

TEST(FormatDialog, EnteredNamesAreCheckedForDuplicates) {
    CState table = make_table("", Machine{2, 2, 1, 2, false});
    ScriptedHost host;
    host.names.push_back({{"a", "a"}, {"F"}});
    host.names.push_back({{"a", "b"}, {"a"}});
    test::ScriptedPrompter prompter;
    StateTableFormatDialog d = StateTableFormatDialog::From(table);
    d.namesCode = names_code::Entered;
    d.headingMode = heading_mode::Current;
    ApplyParameters(table, d, false, host, prompter);
    EXPECT_EQ(prompter.only_text(), "Duplicate variable names!");
    ASSERT_EQ(host.seenNames.size(), 2u);
    EXPECT_EQ(host.seenNames[0].variables, (NameList{"X1", "X2"}));
    EXPECT_EQ(host.seenNames[1].variables, (NameList{"a", "a"})) << "the dialog stays open with the entries";
    EXPECT_EQ(table.names.names(names_list::Variables), (NameList{"a", "b"}));
    EXPECT_EQ(table.names.names(names_list::Functions), (NameList{"a"}));
}

TEST(HeadingsDialog, RefusesOverlappingAndIncompleteHeadings) {
    CState table = make_table("", Machine{2, 2, 1, 2, false});
    ScriptedHost host;
    host.headings.push_back({{"1-", "11"}, 2});
    host.headings.push_back({{"1", "0-"}, 2});
    host.headings.push_back({{"1-", "0-"}, 2});
    test::ScriptedPrompter prompter;
    EXPECT_TRUE(EnterHeadings(table, host, prompter));
    EXPECT_EQ(prompter.texts(), (std::vector<std::string>{"This term contains common minterms with a previous term",
                                                          std::string(kHeadingText)}));
    EXPECT_EQ(host.seenHeadings.front().headings, (std::vector<std::string>{"00", "01"}));
    EXPECT_EQ(host.seenHeadings.front().maxLength, 2);
    EXPECT_EQ(table.HeadingText(0), "1-");
    EXPECT_EQ(table.HeadingText(1), "0-");
    EXPECT_TRUE(table.HeadingsValid());
}

TEST(HeadingsDialog, CancelKeepsValidHeadingsAndAsksAboutInvalidOnes) {
    CState valid = make_table("", Machine{2, 1, 1, 2, false});
    valid.headingValues = {1, 0};
    ScriptedHost host;
    test::ScriptedPrompter prompter;
    EXPECT_FALSE(EnterHeadings(valid, host, prompter));
    EXPECT_TRUE(prompter.prompts.empty());
    EXPECT_EQ(valid.headingValues, (std::vector<std::uint32_t>{1, 0}));

    CState invalid = make_table("", Machine{2, 1, 1, 2, false});
    invalid.headingValues = {1, 1};
    invalid.headingMasks = {1, 0};  // "1" and "-" overlap
    test::ScriptedPrompter asked({Answer::Cancel, Answer::Ok});
    EXPECT_FALSE(EnterHeadings(invalid, host, asked));
    EXPECT_EQ(asked.texts(), (std::vector<std::string>{"Cancellation would result in using the default headings",
                                                       "Cancellation would result in using the default headings"}));
    EXPECT_EQ(asked.prompts[0].buttons, Buttons::OkCancel);
    EXPECT_EQ(host.seenHeadings.size(), 3u) << "Cancel at the question returns to the dialog";
    EXPECT_EQ(invalid.headingValues, (std::vector<std::uint32_t>{0, 1}));
    EXPECT_EQ(invalid.headingMasks, (std::vector<std::uint32_t>{1, 1}));
}

}  // namespace
}  // namespace vrx
