// Interchange files are UTF-8; documents hold Latin-1. A byte order mark counts only at the
// start of a file.

#include <gtest/gtest.h>

#include "interchange/csv_truth_table.h"
#include "interchange/interchange_file.h"
#include "interchange/utf8_text.h"
#include "simulator.h"

namespace vrx {
namespace {

TEST(Utf8Text, AByteOrderMarkIsDroppedAtTheStartOfAFileOnly) {
    const struct {
        std::string_view bytes;
        std::string_view text;
    } cases[] = {
        {"\xEF\xBB\xBF" "a,f\n", "a,f\n"},
        {"a,\xEF\xBB\xBF" "f\n", "a,\xEF\xBB\xBF" "f\n"},
        {"\xEF\xBB\xBF\xEF\xBB\xBF" "a", "\xEF\xBB\xBF" "a"},  // the second is text
        {"\xEF\xBB", "\xEF\xBB"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(without_byte_order_mark(c.bytes), c.text);
}

TEST(Utf8Text, FilesRoundTripThroughLatin1AndNameTheFirstLineThatIsNot) {
    const std::string latin1 = "\xC4,\xFC,\xDF\n0,1,0\n";  // Ä,ü,ß
    const std::string utf8 = latin1_to_utf8(latin1);
    EXPECT_EQ(utf8, "\xC3\x84,\xC3\xBC,\xC3\x9F\n0,1,0\n");
    EXPECT_EQ(latin1_file_text(utf8).text, latin1);

    const FileText latin1_bytes = latin1_file_text("a,f\n0,1\n\xC4,1\n");  // Latin-1, not UTF-8
    EXPECT_FALSE(latin1_bytes.text);
    EXPECT_EQ(latin1_bytes.bad_line, 3u);
    EXPECT_EQ(latin1_file_text("\xE2\x82\xAC\n").bad_line, 1u);  // the euro sign: beyond Latin-1

    const test::ScratchFolder folder("utf8");
    const std::string path = (folder.path() / "t.csv").string();
    ASSERT_TRUE(save_interchange_file(path, latin1).ok);
    const InterchangeFile read = read_interchange_file(path);
    EXPECT_EQ(read.text, latin1) << read.error;
    test::write_file(path, "\xEF\xBB\xBF" + utf8);  // as a spreadsheet saves it
    EXPECT_EQ(read_interchange_file(path).text, latin1);
    test::write_file(path, latin1);
    EXPECT_EQ(read_interchange_file(path).error, "cannot read " + path + ": line 1 is not UTF-8 text of Latin-1 characters");
}

// The CSV reader sees text whose byte order mark is gone: a first column named "ï»¿A"
// (the three characters, written in UTF-8) keeps its name.
TEST(Utf8Text, TheCsvReaderKeepsTheNameOfTheFirstColumn) {
    const CsvReading read = read_csv_truth_table("\xEF\xBB\xBF" "A,f\n0,1\n1,0\n");
    ASSERT_TRUE(read.document) << read.error;
    EXPECT_EQ(read.document->names.inputs.front(), "\xEF\xBB\xBF" "A");
}

}  // namespace
}  // namespace vrx
