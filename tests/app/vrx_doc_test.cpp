#include "app/vrx_doc.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/file_io.h"
#include "support/scripted_prompter.h"

namespace vrx {
namespace {

namespace fs = std::filesystem;

class VrxDocFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("vrx_doc_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string file(const std::string& name, std::string_view bytes) {
        std::string path = (folder / name).string();
        EXPECT_TRUE(save_file_atomically(path, bytes).ok);
        return path;
    }
    static std::string golden(const std::string& name) { return std::string(VRX_TEST_DATA) + "/app/" + name; }

    fs::path folder;
    test::ScriptedPrompter prompter;
};

TEST_F(VrxDocFiles, NewInputDocumentCarriesVersionAndOwner) {
    CVrxDoc doc = *CVrxDoc::new_document(DocKind::Equations);
    EXPECT_EQ(doc.versionCode(), 0x0105);
    EXPECT_EQ(doc.ownerText(), "Unknown Name");
    EXPECT_TRUE(doc.stored_as_container());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(CVrxDoc::new_document(DocKind::Input));
}

TEST_F(VrxDocFiles, OpensTheGoldenTermsDocument) {
    std::optional<OpenedDocument> opened = open_document_file(golden("terms_1_3_names.vlx"), {}, prompter);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(prompter.prompts.empty());
    const CVrxDoc& doc = opened->document;
    EXPECT_EQ(doc.kind(), DocKind::Terms);
    EXPECT_EQ(doc.title(), "terms_1_3_names.vlx");
    EXPECT_EQ(*doc.text(), "1 3.\r\n");
    EXPECT_EQ(doc.input()->names.inputs, (std::vector<std::string>{"A", "B", "C", "D"}));
}

TEST_F(VrxDocFiles, RefusalsShowTheirMessageOrNothing) {
    EXPECT_FALSE(open_document_file(file("short.vlx", "\x01"), {}, prompter));
    EXPECT_EQ(prompter.only_text(), std::string(kIncompatibleVlx));

    test::ScriptedPrompter silent;
    EXPECT_FALSE(open_document_file(file("nine.vlx", std::string("\x09\x00rest", 6)), {}, silent));
    EXPECT_TRUE(silent.prompts.empty());

    test::ScriptedPrompter solution;
    EXPECT_FALSE(open_document_file(golden("terms_1_3.vlx"), {true, false}, solution));
    EXPECT_EQ(solution.only_text(), std::string(kSolutionMustBeStateTable));
}

TEST_F(VrxDocFiles, DamagedDocumentIsRefusedWithAReason) {
    std::string path = file("cut.vlx", std::string("\x01\x00\x05\x01\x0cUnknown", 12));
    EXPECT_FALSE(open_document_file(path, {}, prompter));
    EXPECT_EQ(prompter.only_text(),
              "The file could not be opened: it is damaged or incomplete.\nThe file ends inside the owner text.");
}

TEST_F(VrxDocFiles, JedecResultsAreOutputDocumentsMarkedAsResults) {
    std::string path = file("ADDER_J.out", "QP24*\r\n");
    std::optional<OpenedDocument> opened = open_document_file(path, {}, prompter);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->jedec_result);
    EXPECT_EQ(opened->document.kind(), DocKind::Output);
    EXPECT_EQ(*opened->document.text(), "QP24*\r\n");

    EXPECT_FALSE(open_document_file(path, {false, true}, prompter));
    EXPECT_EQ(prompter.texts().back(), std::string(kCloseJedecResults));
}

TEST_F(VrxDocFiles, PlainDocumentsKeepTheirBytes) {
    const std::string bytes("line 1\r\nline\t2\n\xF7\x00" "end", 20);
    std::optional<OpenedDocument> opened = open_document_file(file("notes.txt", bytes), {}, prompter);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->document.kind(), DocKind::Text);
    EXPECT_EQ(*opened->document.text(), bytes);

    std::string copy = (folder / "copy.txt").string();
    ASSERT_TRUE(opened->document.OnSaveDocument(copy, prompter));
    EXPECT_EQ(*read_whole_file(copy).bytes, bytes);
}

TEST_F(VrxDocFiles, OpenTextReadsTheFileIntoTheBody) {
    CVrxDoc doc = *CVrxDoc::new_document(DocKind::TruthTable);
    doc.input()->params.variables = 2;
    ASSERT_TRUE(doc.OnOpenDocument(file("rows.txt", "01 1\r\n"), prompter, true));
    EXPECT_EQ(*doc.text(), "01 1\r\n");
    EXPECT_EQ(doc.input()->params.variables, 2);  // the format dialog's parameters stay
    EXPECT_EQ(doc.title(), "");                   // the window stays untitled
}

TEST_F(VrxDocFiles, SaveAndReopenRoundTrip) {
    CVrxDoc doc = *CVrxDoc::new_document(DocKind::TruthTable);
    *doc.text() = "00  1\r\n";
    doc.SetModifiedFlag();
    std::string path = (folder / "table.vlx").string();
    ASSERT_TRUE(doc.OnSaveDocument(path, prompter));
    EXPECT_EQ(prompter.only_text(), "Automatic Mode has been terminated.");
    EXPECT_EQ(doc.input()->params.format, format_code::Binary);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.title(), "table.vlx");

    std::optional<OpenedDocument> reopened = open_document_file(path, {}, prompter);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(*reopened->document.input(), *doc.input());
}

TEST_F(VrxDocFiles, FailedSaveKeepsTheOldFileAndReports) {
    CVrxDoc doc = *CVrxDoc::new_document(DocKind::Terms);
    std::string path = (folder / "missing" / "a.vlx").string();
    doc.SetModifiedFlag();
    EXPECT_FALSE(doc.OnSaveDocument(path, prompter));
    EXPECT_NE(prompter.only_text().find("Cannot save the file"), std::string::npos);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(VrxDocFiles, AFileOfAnotherKindIsNotLoadedIntoADocument) {
    CVrxDoc doc = *CVrxDoc::new_document(DocKind::Equations);
    std::string error;
    std::string bytes = *read_whole_file(golden("terms_1_3.vlx")).bytes;
    EXPECT_FALSE(doc.load(bytes, false, error));
    EXPECT_EQ(error, "The file holds a document of kind Terms, not Equations.");
    EXPECT_EQ(*doc.text(), "");
}

}  // namespace
}  // namespace vrx
