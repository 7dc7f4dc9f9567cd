#include <gtest/gtest.h>

#include <deque>

#include "app/vlx_document.h"
#include "sequential/table_storage.h"
#include "support/scripted_prompter.h"
#include "table_fixture.h"

namespace vrx {
namespace {

using test::Machine;
using test::make_table;

// Answers the password dialog from a queue; an empty queue is Cancel.
class ScriptedPasswords final : public PasswordSource {
public:
    explicit ScriptedPasswords(std::deque<std::string> entries = {}) : entries_(std::move(entries)) {}
    std::optional<std::string> enter_password() override {
        ++asked;
        if (entries_.empty()) return std::nullopt;
        std::string entry = entries_.front();
        entries_.pop_front();
        return entry;
    }
    int asked = 0;

private:
    std::deque<std::string> entries_;
};

// Through the container and back, as a file would.
StoredStateTable through_file(const StoredStateTable& stored) {
    VlxDocument doc = *new_vlx_document(DocKind::StateTable);
    doc.params = stored.params;
    doc.names = {stored.inputNames, stored.outputNames};
    doc.payload = stored.payload;
    VlxWriteResult written = write_vlx(doc);
    EXPECT_TRUE(written.bytes) << written.error;
    VlxReadResult read = read_vlx(*written.bytes);
    EXPECT_TRUE(read.document) << read.error;
    StoredStateTable back;
    back.params = read.document->params;
    back.inputNames = read.document->names.inputs;
    back.outputNames = read.document->names.functions;
    back.payload = std::get<StateTablePayload>(read.document->payload);
    return back;
}

const char* kTable = "{traffic light}\r\nA\tA\tB\t0\t1\r\nB\tB\tA\t1\t0";

TEST(TableStorage, EveryFieldSurvivesAFile) {
    CState table = make_table(kTable, Machine{2, 2, 1, 3, true});
    table.params.namesCode = names_code::Entered;
    table.params.assignmentOption = format_code::Binary;
    table.params.headingMode = heading_mode::Entered;
    table.headingValues = {0b01, 0b11};
    table.headingMasks = {0b10, 0b11};
    table.names.set_names(names_list::Variables, {"go", "stop"});
    table.names.set_names(names_list::Functions, {"red"});
    table.stateCount = 2;
    table.stateVarCount = 2;
    table.stateCodes = {3, 1};
    table.defaultAssignment = assignment_routine::DisplayOrChange;
    table.stateVarNamesMode = names_code::Entered;
    table.names.set_names(names_list::StateVariables, {"P", "Q"});
    table.formatted = true;

    const StoredStateTable stored = StoreStateTable(table);
    const StoredStateTable back = through_file(stored);
    EXPECT_EQ(back, stored);
    CState loaded = LoadStateTable(back);
    EXPECT_EQ(loaded.params, table.params);
    EXPECT_EQ(loaded.headingValues, table.headingValues);
    EXPECT_EQ(loaded.headingMasks, table.headingMasks);
    EXPECT_EQ(loaded.text, kTable);
    EXPECT_EQ(loaded.stateCount, 2);
    EXPECT_EQ(loaded.stateCodes, table.stateCodes);
    EXPECT_EQ(loaded.stateVarCount, 2);
    for (int which : {names_list::Variables, names_list::Functions, names_list::StateVariables})
        EXPECT_EQ(loaded.names.names(which), table.names.names(which)) << which;
    EXPECT_TRUE(loaded.formatted);
    EXPECT_FALSE(loaded.isProtected);
}

TEST(TableStorage, DefaultsAreNotStoredAndComeBackFromTheCounts) {
    CState table = make_table("A A B 0 1\r\nB B C 1 0\r\nC C A 1 1", Machine{2, 1, 1, 2, false});
    table.stateCodes = {2, 1, 0};  // not stored with the default assignment
    table.stateVarCount = 5;
    StoredStateTable stored = StoreStateTable(table);
    EXPECT_TRUE(stored.payload.headingValues.empty());
    EXPECT_TRUE(stored.payload.stateCodes.empty());
    EXPECT_TRUE(stored.payload.stateVarNames.empty());

    ArchiveWriter out;
    stored.payload.write(out);
    const std::string fixed("\x02\x02" "00" "\x05\x00" "10" "\0\0\0\0" "\0\0\0\0" "\0\0\0\0" "\0\0\0\0", 24);
    EXPECT_EQ(out.bytes().substr(0, 24), fixed);
    EXPECT_EQ(out.bytes().substr(24, 4), std::string("\x1f\0\0\0", 4)) << "then the text's byte count";
    EXPECT_EQ(out.bytes().size(), 24u + 4u + 31u) << "and nothing after the text";

    CState loaded = LoadStateTable(through_file(stored));
    EXPECT_EQ(loaded.headingValues, (std::vector<std::uint32_t>{0, 1}));
    EXPECT_EQ(loaded.headingMasks, (std::vector<std::uint32_t>{1, 1}));
    EXPECT_EQ(loaded.stateCodes, (std::vector<std::uint16_t>{0, 1, 2}));
    EXPECT_EQ(loaded.stateVarCount, 2);
    EXPECT_EQ(loaded.names.names(names_list::StateVariables), (NameList{"Q1", "Q2"}));
    EXPECT_EQ(loaded.text.substr(0, 10), "A\tA\tB\t0\t1\t") << "loading formats the table";
}

TEST(TableStorage, NameLengthZeroIsReadAsTwo) {
    CState table = make_table("A A A 0 1");
    StoredStateTable stored = StoreStateTable(table);
    stored.payload.nameLength = 0;
    EXPECT_EQ(through_file(stored).payload.nameLength, 2);
}

TEST(TableStorage, ImpossibleFieldsAreADamagedFile) {
    auto damaged = [](auto change) {
        CState table = make_table("A A A 0 1");
        StoredStateTable stored = StoreStateTable(table);
        VlxDocument doc = *new_vlx_document(DocKind::StateTable);
        doc.params = stored.params;
        doc.payload = stored.payload;
        change(doc, std::get<StateTablePayload>(doc.payload));
        std::string bytes = *write_vlx(doc).bytes;
        return read_vlx(bytes).error;
    };
    EXPECT_NE(damaged([](VlxDocument&, StateTablePayload& p) { p.columnCount = 0; }), "");
    EXPECT_NE(damaged([](VlxDocument&, StateTablePayload& p) { p.columnCount = 5; }), "") << "5 columns need 3 inputs";
    EXPECT_NE(damaged([](VlxDocument&, StateTablePayload& p) { p.machineType = '7'; }), "");
    EXPECT_NE(damaged([](VlxDocument&, StateTablePayload& p) {
                  p.headingMode = heading_mode::Entered;
                  p.headingValues = {0};
                  p.headingMasks = {1};
              }),
              "");
    EXPECT_NE(damaged([](VlxDocument& doc, StateTablePayload&) { doc.params.format = '4'; }), "");
    EXPECT_EQ(damaged([](VlxDocument&, StateTablePayload&) {}), "");

    CState table = make_table("A A A 0 1");
    VlxDocument doc = *new_vlx_document(DocKind::StateTable);
    doc.payload = StoreStateTable(table).payload;
    std::string bytes = *write_vlx(doc).bytes;
    for (std::size_t cut = 0; cut < bytes.size(); ++cut)
        EXPECT_FALSE(read_vlx(bytes.substr(0, cut)).document) << "cut at " << cut;
}

TEST(Protection, PasswordAndTextScrambling) {
    EXPECT_EQ(CState::ScramblePassword("abc"), std::string("a") + char('b' ^ 1) + char('c' ^ 2));
    EXPECT_TRUE(CState::CheckPassword(CState::ScramblePassword("abc"), "abc"));
    EXPECT_FALSE(CState::CheckPassword(CState::ScramblePassword("abc"), "ab"));
    EXPECT_FALSE(CState::CheckPassword(CState::ScramblePassword("abc"), "abcd"));
    EXPECT_FALSE(CState::CheckPassword(CState::ScramblePassword("abc"), "abd"));
    EXPECT_TRUE(CState::CheckPassword("", ""));
    EXPECT_FALSE(CState::CheckPassword("", "a"));

    CState one;
    one.text = "A";
    one.ScrambleText();
    EXPECT_EQ(one.text, std::string(1, static_cast<char>('A' ^ 0x5C)));
    CState two;
    two.text = "AA";
    two.ScrambleText();
    EXPECT_NE(two.text[0], two.text[1]) << "odd positions take the other mask";
    two.ScrambleText();
    EXPECT_EQ(two.text, "AA");
}

TEST(Protection, SavedWithAPasswordAndReopenedWithIt) {
    CState table = make_table(kTable);
    ScriptedPasswords save_entry({"abc"});
    std::optional<SavedStateTable> saved = SaveStateTable(table, true, save_entry);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->textModified);
    EXPECT_EQ(table.text, kTable) << "the window keeps its plain text";
    const StateTablePayload& p = saved->stored.payload;
    EXPECT_EQ(p.isProtected, 1u);
    EXPECT_EQ(p.password, CState::ScramblePassword("abc"));
    ASSERT_EQ(p.text.size(), std::string(kTable).size());
    EXPECT_EQ(p.text.find("traffic"), std::string::npos) << "the stored text is scrambled";
    CState plain;
    plain.text = p.text;
    plain.ScrambleText();
    EXPECT_EQ(plain.text, kTable);

    const StoredStateTable file = through_file(saved->stored);
    {
        ScriptedPasswords entries({"ab", "abcd", "abc"});
        test::ScriptedPrompter prompter({Answer::Retry, Answer::Retry});
        std::optional<CState> opened = OpenStateTable(file, false, entries, prompter);
        ASSERT_TRUE(opened);
        EXPECT_EQ(opened->text, kTable);
        EXPECT_TRUE(opened->isProtected);
        EXPECT_EQ(prompter.texts(), (std::vector<std::string>{"Invalid password", "Invalid password"}));
        EXPECT_EQ(prompter.prompts[0].buttons, Buttons::RetryCancel);
    }
    {
        ScriptedPasswords wrong({"abd"});
        test::ScriptedPrompter prompter({Answer::Cancel});
        EXPECT_FALSE(OpenStateTable(file, false, wrong, prompter));
        ScriptedPasswords cancel;
        test::ScriptedPrompter quiet;
        EXPECT_FALSE(OpenStateTable(file, false, cancel, quiet));
        EXPECT_TRUE(quiet.prompts.empty());
    }
    {
        ScriptedPasswords none;
        test::ScriptedPrompter prompter;
        std::optional<CState> solution = OpenStateTable(file, true, none, prompter);
        ASSERT_TRUE(solution);
        EXPECT_EQ(solution->text, kTable);
        EXPECT_EQ(none.asked, 0) << "a checker's solution opens without the password";
        EXPECT_EQ(solution->stateCount, 2) << "rows are counted in the plain text";
    }
}

TEST(Protection, SaveWithoutTheControlKeyStoresReadableText) {
    CState table = make_table(kTable);
    table.isProtected = true;
    table.password = CState::ScramblePassword("old");
    ScriptedPasswords entries;
    std::optional<SavedStateTable> saved = SaveStateTable(table, false, entries);
    ASSERT_TRUE(saved);
    EXPECT_EQ(entries.asked, 0);
    EXPECT_EQ(saved->stored.payload.isProtected, 0u);
    EXPECT_EQ(saved->stored.payload.text, kTable);
    EXPECT_FALSE(table.isProtected);

    ScriptedPasswords cancel;
    EXPECT_FALSE(SaveStateTable(table, true, cancel)) << "Cancel gives up the save";
}

}  // namespace
}  // namespace vrx
