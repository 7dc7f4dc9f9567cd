#include "app/vlx_document.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "support/scripted_prompter.h"

namespace vrx {
namespace {

std::string golden(const std::string& name) {
    std::ifstream file(std::string(VRX_TEST_DATA) + "/app/" + name, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

VlxDocument terms_1_3() {
    VlxDocument doc = *new_vlx_document(DocKind::Terms);
    std::get<TermsPayload>(doc.payload).text = "1 3.\r\n";
    return doc;
}

TEST(VlxDocument, NewTermsDocumentWritesTheGoldenBytes) {
    const std::string expected = golden("terms_1_3.vlx");
    ASSERT_EQ(expected.size(), 31u);
    VlxWriteResult written = write_vlx(terms_1_3());
    ASSERT_TRUE(written.bytes) << written.error;
    EXPECT_EQ(*written.bytes, expected);

    VlxReadResult read = read_vlx(expected);
    ASSERT_TRUE(read.document) << read.error;
    EXPECT_EQ(*read.document, terms_1_3());
    EXPECT_EQ(read.document->versionCode, 0x0105);
    EXPECT_EQ(read.document->ownerText, "Unknown Name");
}

TEST(VlxDocument, EnteredNamesAreWrittenAfterTheParameterBytes) {
    VlxDocument doc = terms_1_3();
    doc.params.names = names_code::Entered;
    doc.names = {{"A", "B", "C", "D"}, {"F"}};
    const std::string expected = golden("terms_1_3_names.vlx");

    VlxWriteResult written = write_vlx(doc);
    ASSERT_TRUE(written.bytes) << written.error;
    EXPECT_EQ(*written.bytes, expected);
    VlxReadResult read = read_vlx(expected);
    ASSERT_TRUE(read.document) << read.error;
    EXPECT_EQ(*read.document, doc);
}

TEST(VlxDocument, ReadsADocumentWrittenByAnotherProgram) {
    // Version 0x0102, a 300-character owner text, current names and a PLA table made from a
    // state machine (k = 1).
    VlxReadResult read = read_vlx(golden("pla_foreign.vlx"));
    ASSERT_TRUE(read.document) << read.error;
    const VlxDocument& doc = *read.document;
    EXPECT_EQ(doc.kind(), DocKind::PlaTable);
    EXPECT_EQ(doc.versionCode, 0x0102);
    EXPECT_EQ(doc.ownerText, "Owner " + std::string(294, 'x'));
    EXPECT_EQ(doc.params, (InputParams{2, 3, '1', '2'}));
    EXPECT_EQ(doc.names.inputs, (std::vector<std::string>{"Q", "In", "Sel"}));
    EXPECT_EQ(doc.names.functions, (std::vector<std::string>{"D(Q)", "Out"}));
    const auto& table = std::get<PlaTablePayload>(doc.payload);
    EXPECT_EQ(table.output_format, '1');
    EXPECT_EQ(table.remaining_rows, '2');
    EXPECT_EQ(table.state_vars, 1);
    EXPECT_EQ(table.text, "0-1  11\r\n1-0  01\r\n");

    // Saving keeps the owner text and writes this program's version.
    VlxWriteResult written = write_vlx(doc);
    ASSERT_TRUE(written.bytes);
    VlxReadResult again = read_vlx(*written.bytes);
    ASSERT_TRUE(again.document);
    EXPECT_EQ(again.document->versionCode, 0x0105);
    EXPECT_EQ(again.document->ownerText, doc.ownerText);
    VlxDocument expected = doc;
    expected.versionCode = 0x0105;
    EXPECT_EQ(*again.document, expected);
}

std::vector<std::string> names_of(char prefix, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(prefix + std::string(i % 3 + 1, 'n') + std::to_string(i));
    return names;
}

// Every text kind, every format and names code, a spread of counts and all table fields.
TEST(VlxDocument, EveryTextKindAndParameterCombinationRoundTrips) {
    struct KindFormats {
        DocKind kind;
        std::string formats;
    };
    const KindFormats kinds[] = {{DocKind::Terms, "0123"},
                                 {DocKind::Equations, "01"},
                                 {DocKind::TruthTable, "0123"},  // '4' is written as '1': below
                                 {DocKind::PlaTable, "01234"}};
    const std::pair<int, int> counts[] = {{1, 1}, {4, 1}, {3, 2}, {32, 32}, {1, 32}};
    const std::string texts[] = {"", "1 3.\r\n", std::string(70000, 'z') + "\r\n"};
    int checked = 0;
    for (const auto& [kind, formats] : kinds) {
        const bool table = kind == DocKind::TruthTable || kind == DocKind::PlaTable;
        for (char format : formats)
            for (char names : std::string("012"))
                for (auto [functions, variables] : counts)
                    for (char out_format : table ? std::string("0123") : std::string("-"))
                        for (char rest : table ? std::string("012") : std::string("-")) {
                            VlxDocument doc = *new_vlx_document(kind);
                            doc.ownerText = "Owner";
                            doc.params = {static_cast<std::uint8_t>(functions), static_cast<std::uint8_t>(variables),
                                          format, names};
                            if (names != names_code::Default)
                                doc.names = {names_of('v', variables), names_of('f', functions)};
                            *body_text(doc) = texts[checked % 3];
                            std::visit(
                                [&](auto& p) {
                                    if constexpr (std::is_base_of_v<TableFields, std::decay_t<decltype(p)>>) {
                                        p.output_format = out_format;
                                        p.remaining_rows = rest;
                                        p.state_vars = static_cast<std::uint16_t>(std::min(functions, variables) / 2);
                                    }
                                },
                                doc.payload);
                            SCOPED_TRACE(std::string(kind_name(kind)) + " format " + format + " names " + names +
                                         " n=" + std::to_string(variables) + " m=" + std::to_string(functions));
                            VlxWriteResult written = write_vlx(doc);
                            ASSERT_TRUE(written.bytes) << written.error;
                            VlxReadResult read = read_vlx(*written.bytes);
                            ASSERT_TRUE(read.document) << read.error;
                            EXPECT_EQ(*read.document, doc);
                            ++checked;
                        }
    }
    EXPECT_GT(checked, 400);
}

TEST(VlxDocument, TruthTableInAutomaticModeIsSavedInBinary) {
    VlxDocument doc = *new_vlx_document(DocKind::TruthTable);
    ASSERT_EQ(doc.params.format, format_code::StraightBinary);
    VlxReadResult read = read_vlx(*write_vlx(doc).bytes);
    ASSERT_TRUE(read.document);
    EXPECT_EQ(read.document->params.format, format_code::Binary);

    test::ScriptedPrompter prompter;
    end_automatic_mode_for_save(doc, prompter);
    EXPECT_EQ(prompter.only_text(), "Automatic Mode has been terminated.");
    EXPECT_EQ(doc.params.format, format_code::Binary);

    // Nothing happens to a table that is not in automatic mode, nor to a PLA table.
    test::ScriptedPrompter quiet;
    end_automatic_mode_for_save(doc, quiet);
    VlxDocument pla = *new_vlx_document(DocKind::PlaTable);
    pla.params.format = format_code::StraightBinary;
    end_automatic_mode_for_save(pla, quiet);
    EXPECT_TRUE(quiet.prompts.empty());
    EXPECT_EQ(pla.params.format, format_code::StraightBinary);
}

TEST(VlxDocument, EveryPrefixOfAGoldenFileFailsCleanly) {
    for (const char* name : {"terms_1_3.vlx", "terms_1_3_names.vlx", "pla_foreign.vlx"}) {
        const std::string bytes = golden(name);
        ASSERT_FALSE(bytes.empty());
        ASSERT_TRUE(read_vlx(bytes).document) << name;
        for (std::size_t size = 0; size < bytes.size(); ++size) {
            VlxReadResult read = read_vlx(std::string_view(bytes).substr(0, size));
            EXPECT_FALSE(read.document) << name << " cut at " << size;
            EXPECT_NE(read.error.find("damaged or incomplete"), std::string::npos) << name << " cut at " << size;
        }
    }
}

// Damaged bytes never crash; whatever still reads as a document saves and reads back equal.
TEST(VlxDocument, RandomByteFlipsAreReadSafely) {
    std::mt19937 random(20240605);
    for (const char* name : {"terms_1_3.vlx", "terms_1_3_names.vlx", "pla_foreign.vlx"}) {
        const std::string original = golden(name);
        for (int round = 0; round < 3000; ++round) {
            std::string bytes = original;
            const int flips = 1 + round % 4;
            for (int i = 0; i < flips; ++i)
                bytes[random() % bytes.size()] = static_cast<char>(random() & 0xFF);
            VlxReadResult read = read_vlx(bytes);
            if (!read.document) {
                EXPECT_FALSE(read.error.empty());
                continue;
            }
            VlxWriteResult written = write_vlx(*read.document);
            ASSERT_TRUE(written.bytes);
            VlxReadResult again = read_vlx(*written.bytes);
            ASSERT_TRUE(again.document);
            VlxDocument expected = *read.document;
            expected.versionCode = program_version_code();
            if (expected.kind() == DocKind::TruthTable && expected.params.format == format_code::StraightBinary)
                expected.params.format = format_code::Binary;
            EXPECT_EQ(*again.document, expected);
        }
    }
}

// Parameter bytes at offsets 17..20 of the golden Terms file: functions, variables, format, names.
TEST(VlxDocument, ImpossibleParametersAreDamage) {
    const std::string original = golden("terms_1_3.vlx");
    const std::pair<std::size_t, char> damages[] = {{17, 0}, {17, 33}, {18, 0}, {18, 40}, {19, '4'}, {19, 'x'}, {20, '3'}};
    for (auto [offset, value] : damages) {
        std::string bytes = original;
        bytes[offset] = value;
        VlxReadResult read = read_vlx(bytes);
        EXPECT_FALSE(read.document) << offset << " = " << int(value);
        EXPECT_NE(read.error.find("not possible for a Terms document"), std::string::npos) << read.error;
    }
}

TEST(VlxDocument, TableFieldsAreChecked) {
    VlxDocument doc = *new_vlx_document(DocKind::PlaTable);
    std::string bytes = *write_vlx(doc).bytes;
    const std::size_t fields = bytes.size() - 8;  // output format, rest, k (2), text length (4)
    const std::pair<std::size_t, char> damages[] = {{fields, '4'}, {fields + 1, '3'}, {fields + 2, 5}};
    for (auto [offset, value] : damages) {
        std::string damaged = bytes;
        damaged[offset] = value;
        VlxReadResult read = read_vlx(damaged);
        EXPECT_FALSE(read.document) << offset;
        EXPECT_NE(read.error.find("damaged"), std::string::npos);
    }
}

TEST(VlxDocument, KindsWithoutAPayloadAreNotRead) {
    std::string bytes = golden("terms_1_3.vlx");
    bytes[0] = 0;
    EXPECT_EQ(read_vlx(bytes).error, "The file is not a Vorlix input document (kind code 0).");
    bytes[0] = 9;
    EXPECT_FALSE(read_vlx(bytes).document);
    EXPECT_FALSE(new_vlx_document(DocKind::Output));
}

TEST(VlxDocument, BodyTextOfEveryTextKind) {
    for (DocKind kind : {DocKind::Terms, DocKind::Equations, DocKind::TruthTable, DocKind::PlaTable}) {
        VlxDocument doc = *new_vlx_document(kind);
        ASSERT_NE(body_text(doc), nullptr);
        *body_text(doc) = "x";
        EXPECT_EQ(*body_text(std::as_const(doc)), "x");
        EXPECT_EQ(doc.kind(), kind);
    }
}

}  // namespace
}  // namespace vrx
