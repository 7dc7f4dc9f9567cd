#include "input/names.h"

#include <gtest/gtest.h>

namespace vrx {
namespace {

using L = NameList;

TEST(CNames, DefaultListsAreNumberedFromOne) {
    CNames names(3, 2, 0);
    EXPECT_EQ(names.names(names_list::Variables), (L{"X1", "X2", "X3"}));
    EXPECT_EQ(names.names(names_list::Functions), (L{"Z1", "Z2"}));
    EXPECT_TRUE(names.names(names_list::StateVariables).empty());
    EXPECT_EQ(CNames(1, 1, 2).names(names_list::StateVariables), (L{"Q1", "Q2"}));
    EXPECT_EQ(text_header_lines(names.names(0), names.names(1)),
              " Input Variable Names:  X1  X2  X3\r\n Output Function Names:  Z1  Z2");
}

TEST(CNames, KarnaughMapsUseLetters) {
    CNames map(4, 1, 0, NameStyle::KarnaughMap);
    EXPECT_EQ(map.names(names_list::Variables), (L{"A", "B", "C", "D"}));
    EXPECT_EQ(map.names(names_list::Functions), (L{"F"}));

    map.set_names(names_list::Variables, L{"p", "q", "r", "s"});
    map.set_names(names_list::Functions, L{"G"});
    map.set_default_names(kKarnaughMapKind, names_list::Variables, 4);
    map.set_default_names(kKarnaughMapKind, names_list::Functions, 3);
    EXPECT_EQ(map.names(names_list::Variables), (L{"A", "B", "C", "D"}));
    EXPECT_EQ(map.names(names_list::Functions), (L{"F"}));
}

TEST(CNames, SetDefaultNamesOverwritesTheFirstCount) {
    CNames names(4, 2, 2);
    names.set_names(names_list::Variables, L{"A", "B", "C", "D"});
    names.set_default_names(1, names_list::Variables, 2);
    EXPECT_EQ(names.names(names_list::Variables), (L{"X1", "X2", "C", "D"}));

    names.set_names(names_list::StateVariables, L{"P"});
    names.set_default_names(1, names_list::StateVariables, 0);
    EXPECT_EQ(names.names(names_list::StateVariables), (L{"Q1", "Q2"}));
}

TEST(CNames, ResizeKeepsNamesAndAddsDefaults) {
    CNames names(4, 1, 0);
    names.set_names(names_list::Variables, L{"A", "B", "C", "D"});
    EXPECT_TRUE(names.resize_names(names_list::Variables, 6));
    EXPECT_EQ(names.names(names_list::Variables), (L{"A", "B", "C", "D", "X5", "X6"}));
    EXPECT_EQ(names.default_names(names_list::Variables).size(), 6u);
    EXPECT_TRUE(names.resize_names(names_list::Variables, 2));
    EXPECT_EQ(names.names(names_list::Variables), (L{"A", "B"}));
    EXPECT_TRUE(names.resize_names(names_list::Variables, 2));

    // An empty list takes the first defaults.
    EXPECT_TRUE(names.resize_names(names_list::StateVariables, 3));
    EXPECT_EQ(names.names(names_list::StateVariables), (L{"Q1", "Q2", "Q3"}));
    EXPECT_FALSE(names.resize_names(3, 1));
    EXPECT_FALSE(names.resize_names(names_list::Functions, -1));
}

TEST(CNames, SetAndGetNames) {
    CNames names(2, 1, 0);
    const L source{"a", "b", "c", "d"};
    names.set_names(names_list::Variables, source, 1, 2);
    EXPECT_EQ(names.names(names_list::Variables), (L{"b", "c"}));
    names.set_names(names_list::Variables, source, 2, kAllNames);
    EXPECT_EQ(names.names(names_list::Variables), (L{"c", "d"}));
    names.set_names(names_list::Variables, source, 3, 10);  // clipped to the source
    EXPECT_EQ(names.names(names_list::Variables), (L{"d"}));
    L target{"old"};
    names.get_names(names_list::Variables, target);
    EXPECT_EQ(target, (L{"d"}));
}

TEST(CNames, FindName) {
    CNames names(3, 1, 1);
    names.set_names(names_list::Variables, L{"A", "B", "C"});
    struct Case {
        const char* text;
        int which;
        int expected;
    };
    const Case cases[] = {
        {"A + B'", names_list::Variables, 1}, {"A D", names_list::Variables, kNameNotFound},
        {"C", names_list::Variables, 2},      {"c", names_list::Variables, kNameNotFound},
        {"B''", names_list::Variables, kNameNotFound},  // only one quote is dropped
        {"Z1", names_list::Functions, 0},     {"A", 3, kNameNotFound},
        {"", names_list::Variables, kNameNotFound},
    };
    for (const Case& c : cases) EXPECT_EQ(names.find_name(c.text, c.which), c.expected) << c.text;

    NameLookup found = names.find_any_name("Q1");
    EXPECT_EQ(found.index, 0);
    EXPECT_EQ(found.which, names_list::StateVariables);
    EXPECT_EQ(names.find_any_name("nope").index, kNameNotFound);
}

TEST(CNames, ListHelpers) {
    CNames names(2, 2, 1);
    names.set_names(names_list::Variables, L{"Go", "Clock"});
    EXPECT_EQ(names.longest_name(names_list::Variables), 5);
    EXPECT_EQ(names.longest_name(7), 0);
    EXPECT_TRUE(CNames::all_distinct(L{"a", "b"}));
    EXPECT_FALSE(CNames::all_distinct(L{"a", "b", "a"}));
    EXPECT_TRUE(CNames::disjoint(L{"a"}, L{"b"}));
    EXPECT_FALSE(CNames::disjoint(L{"a", "c"}, L{"b", "c"}));

    L target;
    names.state_and_input_names(target, true);
    EXPECT_EQ(target, (L{"Go", "Clock", "Q1"}));
    names.state_and_input_names(target, false);
    EXPECT_EQ(target, (L{"Q1"}));

    L inputs, outputs;
    names.pla_names(inputs, outputs, L{"Q1", "Q2"});
    EXPECT_EQ(inputs, (L{"Q1", "Q2", "Go", "Clock"}));
    EXPECT_EQ(outputs, (L{"D(Q1)", "D(Q2)", "Z1", "Z2"}));
}

TEST(CNames, NamesDialogRefusesDuplicatesWithinAList) {
    EXPECT_EQ(names_dialog_error(L{"a", "a"}, L{"F"}), kDuplicateVariableNames);
    EXPECT_EQ(names_dialog_error(L{"a", "b"}, L{"F", "F"}), kDuplicateFunctionNames);
    EXPECT_EQ(names_dialog_error(L{"a", "b"}, L{"a"}), std::nullopt);
    EXPECT_EQ(names_dialog_error(L{"", "b"}, L{""}), std::nullopt);
}

}  // namespace
}  // namespace vrx
