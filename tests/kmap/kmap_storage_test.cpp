/*
 * Checks the stored form of a map, from the bytes of its record up to whole documents. KMapData is
 * the step between: kmap_data_of takes it from a CKMap, write and read convert it to and from
 * bytes, and restore_kmap puts it into a new map of the same layout. The record does not hold the
 * number of variables, so the caller passes it to both write and read. Damage tests change bytes
 * or loops of a good sample and expect an exact error; the document tests start from a data file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/vlx_document.h"
#include "kmap/kmap_payload.h"
#include "kmap/kmap_storage.h"
#include "kmap_test_support.h"
#include "support/scripted_prompter.h"

namespace vrx {
namespace {

using test::map_of;
using test::ScriptedPrompter;

std::string bytes_of(const KMapData& data, int variables)
{
    ArchiveWriter out;
    data.write(out, variables);
    return out.take();
}

// A five-variable map in diagonal form that has something in each part of the record: 1, X, 0 and
// empty cells, a loop over cells 0 and 1, a selected cell 2 and a pane text. The selection comes
// after the loop is entered, so that it is still pending when the data is taken.
KMapData sample()
{
    ScriptedPrompter prompter;
    CKMap kmap = map_of(std::string("1X10") + std::string(28, '.'), MapForm::Diagonal);
    test::loop_cells(kmap, {0, 1}, prompter);
    kmap.act_on_cells({2}, prompter);  // selected
    kmap.set_pane_text("F = A'B'C'D'.");
    return kmap_data_of(kmap);
}

TEST(KMapStorage, RecordsHaveTheirStoredLayoutAndRoundTrip)
{
    const KMapData data = sample();
    const std::string bytes = bytes_of(data, 5);
    // form, count, 32 cells of 24 bytes, count, one loop of 67 bytes, 32-bit length and text.
    EXPECT_EQ(bytes.size(), 1 + 2 + 32 * 24 + 2 + 67 + 4 + data.equation.size());
    EXPECT_EQ(bytes[0], 1);
    // Cell 21 (square "01"/"01", upper-left): value empty, column 1, row 1, triangle 1.
    const std::size_t cell = 3 + 21 * 24;
    EXPECT_EQ(static_cast<unsigned char>(bytes[cell]), 255);
    // Three 32-bit numbers with the low byte first, right after the four bytes of the value.
    EXPECT_EQ(bytes.substr(cell + 4, 12), std::string("\1\0\0\0\1\0\0\0\1\0\0\0", 12));
    EXPECT_EQ(static_cast<unsigned char>(bytes[3 + 2 * 24 + 20]), 1);  // cell 2 selected

    ArchiveReader in(bytes);
    KMapData read;
    read.read(in, 5);
    ASSERT_TRUE(in.ok()) << in.error();
    EXPECT_EQ(read, data);

    // The layout has to come from the stored form byte, as restore_kmap fills a map that already
    // exists.
    CKMap restored(KMapLayout::from_form_byte(5, read.form), default_map_names(5));
    restore_kmap(restored, read);
    EXPECT_EQ(restored.map().cells()[1].value, CellValue::X);
    ASSERT_EQ(restored.map().loops().size(), 1u);
    EXPECT_EQ(restored.map().loop_kind(), LoopKind::Ones);
    EXPECT_EQ(restored.pane_text(), "F = A'B'C'D'.");
    // Taking the data again catches what the checks above leave out, such as the selection.
    EXPECT_EQ(kmap_data_of(restored), data);
}

TEST(KMapStorage, DamagedMapsAreRefused)
{
    const std::string good = bytes_of(sample(), 5);
    // Offset of the first loop: form and cell count (3), 32 cells of 24 bytes (768), loop count
    // (2), so 773.
    const std::size_t loop_at = 3 + 32 * 24 + 2;
    struct Case {
        std::string bytes;
        int variables;
        std::string error;
    };
    std::string bad_value = good;
    // Byte 3 is the low byte of cell 0's value, and 7 is not a cell value.
    bad_value[3] = 7;
    std::string bad_place = good;
    // Four bytes into cell 0 is its column, which must agree with the cell's place in the map.
    bad_place[3 + 4] = 3;
    std::string bad_loop = good;
    bad_loop[loop_at + 5] ^= 1;
    std::string bad_form = good;
    bad_form[0] = 2;
    // The second row has 100 bytes, far fewer than the 768 that 32 cells need, so the count itself
    // is refused. The last two rows use undamaged bytes with a wrong number of variables: the
    // diagonal form fits neither 4 nor 6.
    const Case cases[] = {
        {good.substr(0, loop_at + 10), 5, "from CKMapLoop::Serialize: end of file"},
        {good.substr(0, 100), 5, "The map cells has an impossible count (32)."},
        {bad_value, 5, "The record of cell 0 is damaged."},
        {bad_place, 5, "The record of cell 0 is damaged."},
        {bad_loop, 5, "Loop 1 does not match its cells."},
        {bad_form, 5, "The map form 2 is neither 0 nor 1."},
        {good, 4, "A Karnaugh map of 4 variables in this form is not possible."},
        {good, 6, "A Karnaugh map of 6 variables in this form is not possible."},
    };
    for (const Case& c : cases) {
        ArchiveReader in(c.bytes);
        KMapData data;
        data.read(in, c.variables);
        EXPECT_FALSE(in.ok());
        EXPECT_EQ(in.error(), c.error);
    }
}

// Each loop is a different term's, so a map holds at most 3^n loops; a longer list or a
// repeated loop is damage (and once made loading take cubic time).
TEST(KMapStorage, RepeatedLoopsAndMoreLoopsThanTermsAreRefused)
{
    const KMapData data = sample();
    KMapData repeated = data;
    repeated.loops.push_back(data.loops[0]);
    // The loop covers cells 0 and 1, so E, the lowest bit, is free and its data bit has no
    // meaning. The comparison must ignore it.
    repeated.loops.back().data ^= 0x01;  // outside the mask: still the same loop
    KMapData too_many = data;
    // 3^5 = 243, so 244 is one too many. The copies are also repeats, but the error expected is
    // the one about the count.
    too_many.loops.assign(244, data.loops[0]);
    const KMapData three = empty_kmap_data(KMapLayout::from_form_byte(3, 0));
    KMapData too_many_for_three = three;
    // The limit follows the number of variables: 3^3 = 27, so 28 loops are refused here although
    // five variables would allow them.
    too_many_for_three.loops.resize(28);
    struct Case {
        KMapData data;
        int variables;
        std::string error;
    };
    const Case cases[] = {
        {repeated, 5, "Loop 2 repeats loop 1."},
        {too_many, 5, "The map holds 244 loops; a map of 5 variables has only 243 different loops."},
        {too_many_for_three, 3, "The map holds 28 loops; a map of 3 variables has only 27 different loops."},
    };
    for (const Case& c : cases) {
        const std::string bytes = bytes_of(c.data, c.variables);
        ArchiveReader in(bytes);
        KMapData read;
        read.read(in, c.variables);
        EXPECT_FALSE(in.ok());
        EXPECT_EQ(in.error(), c.error);
    }
}

// The largest map a file may hold: every term of five variables as a loop, leveled as the
// map levels loops drawn one by one.
TEST(KMapStorage, EveryDistinctLoopLoadsWithItsLevels)
{
    const KMapLayout layout = KMapLayout::from_form_byte(5, 0);
    KMapData data = empty_kmap_data(layout);
    std::vector<CKMapLoop> drawn;
    for (unsigned mask = 0; mask < 32; ++mask)
        for (unsigned bits = 0; bits < 32; ++bits) {
            // Data bits outside the mask would give the same term again. Keeping just the subsets
            // of each mask gives 3^5 = 243 terms, as each variable is 0, 1 or absent.
            if ((bits & ~mask) != 0)
                continue;
            const CKMapLoop loop = loop_of_term(ChartTerm{static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(mask), 0, 0}, layout);
            drawn.push_back(loop);
            data.loops.push_back({{loop.grid.begin(), loop.grid.end()}, 0, loop.mask, loop.data});
        }
    ASSERT_EQ(data.loops.size(), 243u);
    const std::string bytes = bytes_of(data, 5);
    ArchiveReader in(bytes);
    KMapData read;
    read.read(in, 5);
    ASSERT_TRUE(in.ok()) << in.error();
    CKMap kmap(layout, default_map_names(5));
    restore_kmap(kmap, read);
    // The reference map gets the loops in the same order as the record, since the two lists are
    // compared element by element.
    CKMap_Map one_by_one(layout);
    for (const CKMapLoop& loop : drawn)
        one_by_one.add_loop(loop);
    ASSERT_EQ(kmap.map().loops().size(), 243u);
    EXPECT_EQ(kmap.map().loops(), one_by_one.loops());
}

}  // namespace
}  // namespace vrx

namespace vrx {
namespace {

// Binary mode keeps line-end bytes as they are, which a byte-for-byte comparison needs. A file
// that cannot be opened gives an empty string.
std::string file_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(KMapDocument, OpensAndSavesTheSameBytes)
{
    // Written byte by byte by a separate encoder: kind 8, version, owner, 4 inputs, default
    // names, no comment, then the map.
    const std::string bytes = file_bytes(std::string(VRX_TEST_DATA) + "/kmap/kmap_four.vlx");
    VlxReadResult read = read_vlx(bytes);
    ASSERT_TRUE(read.document) << read.error;
    // std::get throws if the document holds another kind of payload, which fails the test.
    const auto& payload = std::get<KMapPayload>(read.document->payload);
    const CKMap kmap = kmap_of_payload(payload);
    EXPECT_EQ(kmap.layout().variables(), 4);
    EXPECT_EQ(kmap.map().cell(1).value, CellValue::X);
    EXPECT_EQ(kmap.names().names(names_list::Variables), (NameList{"A", "B", "C", "D"}));
    // The bytes are optional, and an empty optional never equals a string, so a failed write fails
    // here too.
    EXPECT_EQ(write_vlx(*read.document).bytes, bytes);

    // A new document is an empty 4-variable map that reads back as it was written.
    std::optional<VlxDocument> fresh = new_vlx_document(DocKind::KMap);
    ASSERT_TRUE(fresh);
    const std::optional<std::string> written = write_vlx(*fresh).bytes;
    ASSERT_TRUE(written);
    VlxReadResult again = read_vlx(*written);
    ASSERT_TRUE(again.document) << again.error;
    EXPECT_EQ(*again.document, *fresh);
}

TEST(KMapDocument, OnlyThreeToFiveVariables)
{
    std::string bytes = file_bytes(std::string(VRX_TEST_DATA) + "/kmap/kmap_four.vlx");
    // Offset of the input count behind kind, version and owner: 2 + 2 + 1 + 12 = 17.
    const std::size_t inputs = 2 + 2 + 1 + std::string("Unknown Name").size();
    bytes[inputs] = 2;
    VlxReadResult read = read_vlx(bytes);
    EXPECT_FALSE(read.document);
    // The message is searched for within the error, so other text may stand around it.
    EXPECT_NE(read.error.find("A Karnaugh map has 3, 4 or 5 variables, not 2."), std::string::npos) << read.error;
}

}  // namespace
}  // namespace vrx
