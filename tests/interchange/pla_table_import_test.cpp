// Berkeley PLA files as PLA tables: what each file type makes of the points no row lists.

#include <gtest/gtest.h>

#include "interchange/pla_table_import.h"

namespace vrx {
namespace {

TEST(PlaTableImport, EachTypeKeepsItsOnOffAndDontCareSets) {
    // Unlisted rows of the table are 0-terms, so don't cares must be written out as rows:
    // fd lists them, fr and fdr leave as don't care every point in neither F nor the off-set.
    const struct {
        const char* type;
        const char* rows;
        const char* body;
    } cases[] = {
        {"f", "11 10\n00 01\n10 -0\n", "11 10\r\n00 01\r\n"},
        {"fd", "11 10\n00 01\n10 -0\n", "11 10\r\n00 01\r\n10 -0\r\n"},
        // Z1: on 11, off 00 and 01, so 10 is free; Z2: on 00, off 11 and 01, so 10 is free.
        {"fr", "11 10\n00 01\n01 00\n", "11 10\r\n00 01\r\n10 -0\r\n10 0-\r\n"},
        {"fdr", "11 10\n00 01\n01 00\n10 --\n", "11 10\r\n00 01\r\n10 -0\r\n10 0-\r\n"},
    };
    for (const auto& c : cases) {
        const PlaTableReading read = read_pla_table(std::string(".i 2\n.o 2\n.type ") + c.type + "\n" + c.rows + ".e\n");
        ASSERT_TRUE(read.document) << c.type << ": " << read.error;
        const auto& table = std::get<PlaTablePayload>(read.document->payload);
        EXPECT_EQ(table.text, c.body) << c.type;
        EXPECT_EQ(table.remaining_rows, remaining_rows::ZeroTerms) << c.type;
    }
}

}  // namespace
}  // namespace vrx
