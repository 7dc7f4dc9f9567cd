// CSV truth tables: exact round trips and line-numbered messages on malformed files.

#include <gtest/gtest.h>

#include <random>

#include "interchange/csv_truth_table.h"
#include "known_designs.h"
#include "support/scripted_prompter.h"

namespace vrx {
namespace {

// A refused export is recorded as a failure with the prompter's messages and yields an empty
// string, so the comparisons in the caller still run.
std::string csv_of(const VlxDocument& doc) {
    test::ScriptedPrompter prompter;
    std::optional<std::string> text = write_csv_truth_table(doc, prompter);
    EXPECT_TRUE(text) << ::testing::PrintToString(prompter.texts());
    return text.value_or("");
}

TEST(CsvTruthTable, RoundTripsATruthTableExactly) {
    std::mt19937 rng(17);
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        std::vector<std::string> inputs, functions;
        for (int i = 0; i < n; ++i) inputs.push_back("in" + std::to_string(i));
        // Even sizes use names holding a comma, quotes and a semicolon, so quoting is tested in
        // both directions; odd sizes use the default names.
        const test::KnownDesign known =
            n % 2 == 0 ? test::random_truth_table(rng, n, 3, 0.2, inputs, {"f,1", "say \"hi\"", "g;h"})
                       : test::random_truth_table(rng, n, 2, 0.2);
        const std::string text = csv_of(known.doc);
        const CsvReading read = read_csv_truth_table(text);
        ASSERT_TRUE(read.document) << read.error << "\n" << text;
        EXPECT_EQ(csv_of(*read.document), text);
        // Compares two readings with each other, so document equality does not depend on how
        // known.doc was laid out.
        EXPECT_EQ(*read.document, *read_csv_truth_table(csv_of(*read.document)).document);

        // Every row holds the values the table was made with, don't cares as x.
        std::vector<std::string> lines;
        // Cuts the text at each '\n' and drops anything after the last one, so a last row without
        // a line end would make the count below too small.
        for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
            lines.push_back(text.substr(at, end - at));
        // One header line plus 2^n rows, so 9 lines for n = 3.
        ASSERT_EQ(lines.size(), (std::size_t{1} << n) + 1);
        for (std::size_t x = 0; x < known.values.size(); ++x) {
            std::string expected = value_to_text(static_cast<std::uint32_t>(x), format_code::Binary, n);
            std::string row;
            for (char bit : expected) row += std::string(1, bit) + ",";
            // The input cells already end in a comma, so only the second and later functions put
            // one in front. With n = 2, x = 1 and values "1-0" the row is "0,1,1,x,0".
            for (std::size_t f = 0; f < known.values[x].size(); ++f)
                row += std::string(f == 0 ? "" : ",") + (known.values[x][f] == '-' ? 'x' : known.values[x][f]);
            EXPECT_EQ(lines[x + 1], row);
        }
        if (n % 2 == 0) {
            // Quotes inside a name are doubled. The semicolon needs quoting as well, since the
            // reader also accepts it as a separator.
            EXPECT_EQ(lines[0].substr(lines[0].find("in" + std::to_string(n - 1))),
                      "in" + std::to_string(n - 1) + ",\"f,1\",\"say \"\"hi\"\"\",\"g;h\"");
        }
    }
}

TEST(CsvTruthTable, SparseTablesAndOtherFormatsListEveryCombination) {
    VlxDocument doc = *new_vlx_document(DocKind::TruthTable);
    doc.params.variables = 2;
    doc.params.functions = 2;
    doc.params.format = format_code::Decimal;
    auto& table = std::get<TruthTablePayload>(doc.payload);
    table.output_format = format_code::Binary;
    table.remaining_rows = remaining_rows::DontCares;
    // Inputs are decimal and outputs binary: "3 10" is the row 1,1,1,0 and "0 -1" is 0,0,x,1.
    // Combinations 1 and 2 are not listed and come out as x because of remaining_rows; the braces
    // hold a comment that yields no row.
    table.text = "3 10\r\n{ comment }\r\n0 -1\r\n";
    EXPECT_EQ(csv_of(doc), "X1,X2,Z1,Z2\n0,0,x,1\n0,1,x,x\n1,0,x,x\n1,1,1,0\n");
}

TEST(CsvTruthTable, MalformedFilesGetLineNumberedMessages) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "line 1: the CSV has no header row"},
        {"a,,f\n0,0,1\n", "line 1: column 2 has no name"},
        {"a,\"f\x1B[2J\"\n0,1\n1,0\n", "line 1: the name 'f\x1B[2J' holds a control character"},
        {"a,f\n0,1\n1\n", "line 3: the row has 1 fields, the header 2"},
        {"a,f\n0,1\n2,0\n", "line 3: input a must be 0 or 1, not '2'"},
        {"a,f\n0,1\n1,maybe\n", "line 3: function f must be 0, 1, x or -, not 'maybe'"},
        {"a,f\n0,1\n0,0\n", "line 3: the input combination 0 is listed twice"},
        {"a,b,f\n0,0,1\n0,1,1\n1,0,0\n", "line 4: a truth table has one row per input combination"},
        {"a,b\n0,1\n1,1\n\"1,0\n", "line 4: a quoted field is not closed"},
        {"a\n0\n1\n", "leaves 0 of the 1 columns for functions"},
        {"a,a,f\n0,0,1\n0,1,1\n1,0,0\n1,1,0\n", "line 1: column 2 repeats the name 'a'"},
    };
    for (const auto& c : cases) {
        const CsvReading read = read_csv_truth_table(c.text);
        EXPECT_FALSE(read.document) << c.text;
        EXPECT_NE(read.error.find(c.error), std::string::npos) << "got: " << read.error;
    }
}

TEST(CsvTruthTable, SpreadsheetHabitsAreAccepted) {
    // CR LF, blanks around cells, semicolons and an empty last line (the byte order mark is
    // the file reader's: see utf8_text_test).
    const CsvReading read = read_csv_truth_table("a ; f\r\n0 ; X\r\n1 ; 1\r\n\r\n");
    ASSERT_TRUE(read.document) << read.error;
    EXPECT_EQ(read.document->names.inputs, std::vector<std::string>{"a"});
    // The upper case X is stored as '-', and the body has two blanks between inputs and outputs
    // whatever separator the CSV used.
    EXPECT_EQ(std::get<TruthTablePayload>(read.document->payload).text, "0  -\r\n1  1\r\n");
}

TEST(CsvTruthTable, OnlyTruthTablesAreWritten) {
    test::ScriptedPrompter prompter;
    // The refusal is an empty optional; its reason reaches the user through the prompter only.
    EXPECT_FALSE(write_csv_truth_table(*new_vlx_document(DocKind::Terms), prompter));
    EXPECT_EQ(prompter.only_text(), "Only a truth table can be written as a CSV truth table.");
}

}  // namespace
}  // namespace vrx
