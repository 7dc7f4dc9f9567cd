/*
 * Pins down the archive's byte layout and how its reader behaves on damaged input. Most writer
 * tests compare the exact bytes before a reader takes them back in the same order, so a mistake
 * shared by both sides cannot cancel out. The damage tests skip the writer and feed bytes made by
 * hand. A reader that has failed stays failed: it keeps its first message and gives empty values
 * from then on.
 */
#include "storage/archive.h"

#include <gtest/gtest.h>

#include <string>

namespace vrx {
namespace {

// Built byte by byte, so zero bytes are kept, where a string made from a plain literal would end
// at the first one.
std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

// The 16-bit 0x0105 is stored as 05 01, and -2 as FE FF FF FF in two's complement.
TEST(Archive, IntegersAreLittleEndian) {
    ArchiveWriter out;
    out.u8(0x12);
    out.u16(0x0105);
    out.u32(0xA1B2C3D4);
    out.i32(-2);
    EXPECT_EQ(out.bytes(), bytes({0x12, 0x05, 0x01, 0xD4, 0xC3, 0xB2, 0xA1, 0xFE, 0xFF, 0xFF, 0xFF}));

    ArchiveReader in(out.bytes());
    EXPECT_EQ(in.u8("a"), 0x12);
    EXPECT_EQ(in.u16("b"), 0x0105);
    EXPECT_EQ(in.u32("c"), 0xA1B2C3D4u);
    EXPECT_EQ(in.i32("d"), -2);
    EXPECT_TRUE(in.ok());
    EXPECT_EQ(in.remaining(), 0u);
}

// The length field of an archive text, for lengths around each switch of form.
struct TextForm {
    std::size_t length;
    std::string prefix;
};

class ArchiveTextForm : public ::testing::TestWithParam<TextForm> {};

TEST_P(ArchiveTextForm, WritesLengthFormAndReadsBack) {
    const std::string value(GetParam().length, 'a');
    ArchiveWriter out;
    out.text(value);
    ASSERT_EQ(out.bytes().size(), GetParam().prefix.size() + value.size());
    EXPECT_EQ(out.bytes().substr(0, GetParam().prefix.size()), GetParam().prefix);

    ArchiveReader in(out.bytes());
    EXPECT_EQ(in.text("text"), value);
    EXPECT_TRUE(in.ok());
    EXPECT_EQ(in.remaining(), 0u);
}

// One length byte serves up to 254, then FF announces 16 bits, and FF FF FF announces 32 bits.
// Length 0xFFFE already needs the longest form, because FF FE after the first FF marks a
// wide-character text, as in the WideText case below.
INSTANTIATE_TEST_SUITE_P(Lengths, ArchiveTextForm,
                         ::testing::Values(TextForm{0, bytes({0x00})}, TextForm{254, bytes({0xFE})},
                                           TextForm{255, bytes({0xFF, 0xFF, 0x00})},
                                           TextForm{0xFFFD, bytes({0xFF, 0xFD, 0xFF})},
                                           TextForm{0xFFFE, bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
                                           TextForm{0x10000, bytes({0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00})}));

// Unlike a text length, the count 0xFFFE still fits in 16 bits. 0xFFFF is the mark for the longer
// form, so that count itself has to be written with 32 bits.
TEST(Archive, CountsSwitchToThirtyTwoBitsAtFFFF) {
    ArchiveWriter out;
    out.count(0xFFFE);
    out.count(0xFFFF);
    out.count(0x12345);
    EXPECT_EQ(out.bytes(), bytes({0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x45, 0x23, 0x01, 0x00}));
    ArchiveReader in(out.bytes());
    EXPECT_EQ(in.count("c", 0), 0xFFFEu);
    EXPECT_EQ(in.count("c", 0), 0xFFFFu);
    EXPECT_EQ(in.count("c", 0), 0x12345u);
    EXPECT_TRUE(in.ok());
}

TEST(Archive, TextListAndEditTextRoundTrip) {
    ArchiveWriter out;
    // The 300-character entry needs the longer length form inside a list, and the empty entry must
    // keep its place.
    out.text_list({"A", "", std::string(300, 'n')});
    out.edit_text("1 3.\r\n");
    ArchiveReader in(out.bytes());
    EXPECT_EQ(in.text_list("names"), (std::vector<std::string>{"A", "", std::string(300, 'n')}));
    EXPECT_EQ(in.edit_text("body"), "1 3.\r\n");
    EXPECT_TRUE(in.ok());
    EXPECT_EQ(in.remaining(), 0u);
}

// Each damaged input fails with a message naming what was read; nothing large is allocated.
struct Damage {
    const char* name;
    std::string bytes;
    const char* message_part;
};

class ArchiveDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(ArchiveDamage, FailsWithMessage) {
    ArchiveReader in(GetParam().bytes);
    // A failure in any entry empties the whole list, so a caller does not get part of it.
    std::vector<std::string> list = in.text_list("names");
    EXPECT_FALSE(in.ok());
    EXPECT_TRUE(list.empty());
    EXPECT_NE(in.error().find(GetParam().message_part), std::string::npos) << in.error();
    // Later reads answer empty and keep the first message.
    const std::string first = in.error();
    EXPECT_EQ(in.u32("more"), 0u);
    EXPECT_EQ(in.text("more"), "");
    EXPECT_EQ(in.error(), first);
}

// CountBeyondFile claims 0xFFFFFFFF texts with one byte left. ShortText promises five characters
// and has two. HugeTextLength claims 0xFFFFFFFF characters with none left.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArchiveDamage,
    ::testing::Values(Damage{"Empty", "", "ends inside the names"},
                      Damage{"HalfCount", bytes({0x01}), "ends inside the names"},
                      Damage{"CountBeyondFile", bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}), "impossible count"},
                      Damage{"ShortText", bytes({0x01, 0x00, 0x05, 'a', 'b'}), "ends inside the names"},
                      Damage{"HugeTextLength", bytes({0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
                             "ends inside the names"},
                      Damage{"WideText", bytes({0x01, 0x00, 0xFF, 0xFE, 0xFF, 0x02, 'a', 0}), "wide-character"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Archive, EditTextLongerThanFileFails) {
    // An edit text has a plain 32-bit length, here 0x7FFFFFFF, followed by a single character.
    const std::string file = bytes({0xFF, 0xFF, 0xFF, 0x7F, 'a'});
    ArchiveReader in(file);
    EXPECT_EQ(in.edit_text("Terms text"), "");
    EXPECT_EQ(in.error(), "The file ends inside the Terms text.");
}

}  // namespace
}  // namespace vrx
