#include "input/berkeley_pla.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vrx {
namespace {

std::vector<std::string> rows(const Cover& f)
{
    std::vector<std::string> out;
    for (const Cube& c : f.cubes)
        out.push_back(cube_text(c, f.variables, f.outputs));
    return out;
}

TEST(BerkeleyPlaTest, ReadsTheQuirksOfRealFiles)
{
    // A blank line first, no .p or .e, a split not at a blank, '|', tabs, a '#' comment at
    // the end of a row, '2' as input and output don't care, '4' and '~'.
    const std::string text =
        "\n# comment line\n.i 3\n.o 2\n10 1|1-\n2\t01 4~   # a comment\n-1-2 0\n";
    const PlaReadResult read = read_berkeley_pla(text);
    ASSERT_TRUE(read.pla) << read.error;
    EXPECT_EQ(read.pla->type, PlaType::FD);
    EXPECT_EQ(rows(read.pla->on), (std::vector<std::string>{"101 10", "-01 10"}));
    EXPECT_EQ(rows(read.pla->dont_care), (std::vector<std::string>{"101 01", "-1- 10"}));
    EXPECT_FALSE(read.pla->input_names_given);
    EXPECT_EQ(read.pla->input_names, (std::vector<std::string>{"X1", "X2", "X3"}));
}

TEST(BerkeleyPlaTest, ShortNameListsAreCompletedNotFilledFromRows)
{
    const PlaReadResult read = read_berkeley_pla(".i 3\n.o 2\n.ilb a b\n.ob f\n.p 1\n1-0 11\n.e\n");
    ASSERT_TRUE(read.pla) << read.error;
    EXPECT_EQ(read.pla->input_names, (std::vector<std::string>{"a", "b", "X3"}));
    EXPECT_EQ(read.pla->output_names, (std::vector<std::string>{"f", "Z2"}));
    EXPECT_EQ(rows(read.pla->on), (std::vector<std::string>{"1-0 11"}));
}

TEST(BerkeleyPlaTest, OffSetTypesReadZeroAndThreeAsOffSet)
{
    for (const char* type : {"fr", "fdr"}) {
        const PlaReadResult read =
            read_berkeley_pla(std::string(".i 2\n.o 2\n.type ") + type + "\n11 10\n00 03\n01 -1\n.end\n");
        ASSERT_TRUE(read.pla) << read.error;
        EXPECT_EQ(rows(read.pla->off), (std::vector<std::string>{"11 01", "00 11"})) << type;
        EXPECT_EQ(read.pla->dont_care.cubes.size(), std::string(type) == "fdr" ? 1U : 0U) << type;
    }
    const PlaReadResult f = read_berkeley_pla(".i 2\n.o 1\n.type f\n11 1\n00 -\n");
    ASSERT_TRUE(f.pla);
    EXPECT_TRUE(f.pla->dont_care.cubes.empty());
    EXPECT_TRUE(f.pla->off.cubes.empty());
}

TEST(BerkeleyPlaTest, RefusesWhatItCannotRead)
{
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {".i 33\n.o 1\n", "This PLA file has 33 inputs (.i 33); at most 32 inputs and 32 outputs are supported."},
        {".i 2\n.o 40\n", "This PLA file has 40 outputs (.o 40); at most 32 inputs and 32 outputs are supported."},
        {"11 1\n", "PLA file, line 1: a row comes before .i and .o"},
        {".i 2\n.o 1\n1x 1\n", "PLA file, line 3: 'x' is not an input value (0, 1, - or 2)"},
        {".i 2\n.o 1\n11 1 1\n", "PLA file, line 3: the row has more than 3 characters"},
        {".i 2\n.o 1\n11\n.e\n", "PLA file, line 3: the row is incomplete"},
        {".i 2\n.o 1\n.mv 3 0 2 2\n", "PLA file, line 3: the keyword .mv is not supported"},
        {".i 2\n.o 1\n.ilb a b c\n", "PLA file, line 3: .ilb lists 3 names for 2 declared"},
        {".i 2\n", "PLA file: .i and .o must declare the numbers of inputs and outputs"},
    };
    for (const auto& c : cases) {
        const PlaReadResult read = read_berkeley_pla(c.text);
        EXPECT_FALSE(read.pla) << c.text;
        EXPECT_EQ(read.error, c.message) << c.text;
    }
}

TEST(BerkeleyPlaTest, RowMayContinueOnTheNextLine)
{
    const PlaReadResult read = read_berkeley_pla(".i 4\n.o 1\n10\n-1 1\n");
    ASSERT_TRUE(read.pla) << read.error;
    EXPECT_EQ(rows(read.pla->on), (std::vector<std::string>{"10-1 1"}));
}

TEST(BerkeleyPlaTest, WritesTypeFWithNamesWhenGiven)
{
    PlaReadResult read = read_berkeley_pla(".i 2\n.o 2\n.ilb a b\n11 10\n");
    ASSERT_TRUE(read.pla);
    Cover f{{Cube{0b11, 0b11, 0b01}, Cube{0b11, 0b01, 0b11}}, 2, 2};
    EXPECT_EQ(write_berkeley_pla(*read.pla, f), ".i 2\n.o 2\n.ilb a b\n.p 2\n11 10\n-1 11\n.e\n");
}

}  // namespace
}  // namespace vrx
