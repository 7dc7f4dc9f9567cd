#include "input/format_dialogs.h"

#include <gtest/gtest.h>

#include "input/names.h"

namespace vrx {
namespace {

std::vector<char> codes(const RadioGroup& group) {
    std::vector<char> out;
    for (const RadioChoice& choice : group.choices) out.push_back(choice.code);
    return out;
}

TEST(FormatDialogs, StartWithTheirDefaults) {
    const FormatDialogValues terms = new_format_dialog(FormatDialogKind::Terms);
    EXPECT_EQ(format_dialog_title(terms), "INPUT TERMS FORMAT");
    EXPECT_EQ(terms.variables, 4);
    EXPECT_EQ(terms.functions, 1);
    EXPECT_EQ(terms.names, NamesChoice::UseDefault);
    EXPECT_EQ(terms.format, '0');

    const FormatDialogValues equations = new_format_dialog(FormatDialogKind::Equations);
    EXPECT_EQ(format_dialog_title(equations), "INPUT EQUATIONS FORMAT");
    EXPECT_EQ(equations.format, '0');  // Sum-of-Products

    const FormatDialogValues truth = new_format_dialog(FormatDialogKind::Table);
    EXPECT_EQ(format_dialog_title(truth), "INPUT TRUTH TABLE FORMAT");
    EXPECT_EQ(truth.format, '4');  // automatic entry mode
    EXPECT_EQ(truth.output_format, '1');
    EXPECT_EQ(truth.rest, '0');
    EXPECT_TRUE(table_fields_enabled(truth));

    const FormatDialogValues pla = new_format_dialog(FormatDialogKind::Table, true);
    EXPECT_EQ(format_dialog_title(pla), "INPUT PLA TABLE FORMAT");
    EXPECT_EQ(pla.format, '1');
    EXPECT_EQ(pla.output_format, '1');
    EXPECT_EQ(pla.rest, '0');
    EXPECT_FALSE(table_fields_enabled(pla));
}

TEST(FormatDialogs, ListTheirRadiosWithIdsAndCodesInDialogOrder) {
    const FormatDialogLayout& table = format_dialog_layout(FormatDialogKind::Table);
    EXPECT_EQ(table.dialog_id, 106);
    EXPECT_EQ(table.variables_edit, 404);
    EXPECT_EQ(codes(table.format), (std::vector<char>{'4', '0', '1', '2', '3'}));
    EXPECT_EQ(table.format.choices.front().id, 416);
    EXPECT_EQ(table.format.choices.front().text, "Straight Binary Order (Auto Entry Mode)");
    EXPECT_EQ(table.output_format.caption, "Format for Output Combinations:");
    EXPECT_EQ(table.rest.choices.back().text, "X-Terms");
    EXPECT_EQ(table.names.choices[1].id, 409);

    const FormatDialogLayout& equations = format_dialog_layout(FormatDialogKind::Equations);
    EXPECT_EQ(equations.format.choices[1].text, "Product-of-Sums Form");
    EXPECT_TRUE(equations.rest.choices.empty());
    EXPECT_EQ(format_dialog_layout(FormatDialogKind::Terms).format.choices[1].text, "Binary (0,1,-1)");
}

TEST(FormatDialogs, RefuseCountsOutsideOneToThirtyTwo) {
    FormatDialogValues values = new_format_dialog(FormatDialogKind::Table);
    EXPECT_FALSE(format_dialog_range_error(values));
    values.variables = 33;
    EXPECT_EQ(format_dialog_range_error(values), "Please enter an integer between 1 and 32.");
    values.variables = 32;
    values.functions = 0;
    EXPECT_TRUE(format_dialog_range_error(values));
}

TEST(FormatDialogs, StartFromTheWindowForChangeParameters) {
    const InputParams params{3, 6, '2', '1'};
    const TableSettings table{TableKind::Pla, '1', '2', 2};
    const FormatDialogValues values = format_dialog_from_window(FormatDialogKind::Table, params, &table);
    EXPECT_TRUE(values.from_window);
    EXPECT_TRUE(values.pla);
    EXPECT_EQ(values.variables, 6);
    EXPECT_EQ(values.functions, 3);
    EXPECT_EQ(values.names, NamesChoice::Enter);
    EXPECT_EQ(values.format, '2');
    EXPECT_EQ(values.rest, '2');
}

class ApplyFormatDialog : public ::testing::Test {
protected:
    ApplyFormatDialog() : names(4, 1, 0) {
        names.set_names(names_list::Variables, {"A", "B", "C", "D"});
        names.set_names(names_list::Functions, {"F"});
    }
    FormatDialogValues change(int variables, int functions, NamesChoice choice) {
        FormatDialogValues values = format_dialog_from_window(FormatDialogKind::Terms, params);
        values.variables = variables;
        values.functions = functions;
        values.names = choice;
        return values;
    }
    FormatApplied apply(const FormatDialogValues& values, bool names_dialog_ok = false) {
        return apply_format_dialog(values, 1, params, nullptr, names, [&](CNames&) {
            ++names_dialogs;
            return names_dialog_ok;
        });
    }

    InputParams params{1, 4, '0', '1'};
    CNames names;
    int names_dialogs = 0;
};

TEST_F(ApplyFormatDialog, KeepsCurrentNamesAndGrowsThemWithDefaults) {
    EXPECT_EQ(apply(change(6, 1, NamesChoice::UseCurrent)), (FormatApplied{true, true}));
    EXPECT_EQ(names.names(names_list::Variables), (NameList{"A", "B", "C", "D", "X5", "X6"}));
    EXPECT_EQ(params, (InputParams{1, 6, '0', '2'}));

    EXPECT_EQ(apply(change(2, 1, NamesChoice::UseCurrent)), (FormatApplied{true, true}));
    EXPECT_EQ(names.names(names_list::Variables), (NameList{"A", "B"}));
    EXPECT_EQ(apply(change(2, 1, NamesChoice::UseCurrent)), (FormatApplied{true, false}));  // nothing changed
}

TEST_F(ApplyFormatDialog, UsesDefaultNames) {
    FormatDialogValues values = change(4, 2, NamesChoice::UseDefault);
    values.format = '3';
    EXPECT_EQ(apply(values), (FormatApplied{true, true}));
    EXPECT_EQ(names.names(names_list::Variables), (NameList{"X1", "X2", "X3", "X4"}));
    EXPECT_EQ(names.names(names_list::Functions), (NameList{"Z1", "Z2"}));
    EXPECT_EQ(params, (InputParams{2, 4, '3', '0'}));
}

TEST_F(ApplyFormatDialog, RunsTheNamesDialogForEnterNames) {
    EXPECT_EQ(apply(change(4, 1, NamesChoice::Enter), true), (FormatApplied{true, true}));
    EXPECT_EQ(names_dialogs, 1);
    // Cancelled with no count changed: the result is false and the header stays.
    EXPECT_EQ(apply(change(4, 1, NamesChoice::Enter), false), (FormatApplied{false, false}));
    // Cancelled after a count changed: the resized names go into the header.
    EXPECT_EQ(apply(change(5, 1, NamesChoice::Enter), false), (FormatApplied{true, true}));
    EXPECT_EQ(names.names(names_list::Variables).back(), "X5");
}

TEST(FormatDialogsForTables, StoreTheTableFieldsOfANewTruthTable) {
    FormatDialogValues values = new_format_dialog(FormatDialogKind::Table);
    values.variables = 3;
    values.functions = 2;
    values.output_format = '2';
    values.rest = '1';
    CNames names = names_for_new_document(values);
    InputParams params;
    TableSettings table;
    EXPECT_EQ(apply_format_dialog(values, 3, params, &table, names, nullptr), (FormatApplied{true, true}));
    EXPECT_EQ(params, (InputParams{2, 3, '4', '0'}));
    EXPECT_EQ(table, (TableSettings{TableKind::Truth, '2', '1', 0}));
    EXPECT_EQ(names.names(names_list::Functions), (NameList{"Z1", "Z2"}));
}

}  // namespace
}  // namespace vrx
