// The JEDEC text: its fixed lines, the 133 fuse lines, the checksum and the control rows.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "pal/make_jedec.h"
#include "pal_fixtures.h"

namespace vrx {
namespace {

using test::make_equations;
using test::ScriptedDialogs;
using test::ScriptedPrompter;

std::string make(RecordedEquations equations, std::function<void(JedecOptionsValues&)> options = {},
                 CJedec** keep = nullptr) {
    static std::unique_ptr<CJedec> last;
    ScriptedPrompter prompter;
    ScriptedDialogs dialogs(prompter);
    dialogs.press(OptionsButton::Auto, std::move(options));
    std::string results;
    last = make_jedec_file(std::move(equations), dialogs, prompter, "design.vlx", results);
    EXPECT_TRUE(last);
    if (keep) *keep = last.get();
    return results;
}

TEST(JedecText, FixedLinesFuseLinesAndEtxLine) {
    const std::string text = make(make_equations(3, 1, {{"1-0-", "-110"}, {"1--1", "0-0-", "--11"}}));
    const std::string head = "\x02\r\nPAL22V10\r\ndesign_J*\r\nQP24*\r\nQF5828*\r\nG0*F0*\r\nL0000 ";
    EXPECT_EQ(text.substr(0, head.size()), head);

    const std::regex line("\r\nL(\\d{4}) ([01]*)\\*(?=\r\n)");
    std::vector<std::pair<int, std::size_t>> lines;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it)
        lines.emplace_back(std::stoi((*it)[1]), (*it)[2].length());
    ASSERT_EQ(lines.size(), 133u);
    for (int r = 0; r < 132; ++r) EXPECT_EQ(lines[static_cast<std::size_t>(r)], (std::pair<int, std::size_t>{r * 44, 44}));
    EXPECT_EQ(lines.back(), (std::pair<int, std::size_t>{5808, 20}));

    const std::string tail = "*\r\n\x03" "0000\r\n\r\nThe following pin assignment is not downloaded:\r\n";
    const std::size_t checksum = text.find("\r\nC");
    ASSERT_NE(checksum, std::string::npos);
    EXPECT_TRUE(std::regex_match(text.substr(checksum + 2, 5), std::regex("C[0-9A-F]{4}")));
    EXPECT_EQ(text.substr(checksum + 7, tail.size()), tail);
}

// A '*' in the title would end the design field early; STX or ETX would cut the transfer.
TEST(JedecText, DesignFieldHoldsNoFieldOrFrameCharacter) {
    for (JedecDevice device : {JedecDevice::Pal22V10, JedecDevice::Gal22V10}) {
        ScriptedPrompter prompter;
        ScriptedDialogs dialogs(prompter);
        dialogs.press(OptionsButton::Auto, [device](JedecOptionsValues& v) { v.jedec_device = device; });
        std::string text;
        ASSERT_TRUE(make_jedec_file(make_equations(2, 0, {{"1-"}}), dialogs, prompter, "a*b\x02\x03.vlx", text));
        const std::string head = "\x02\r\nPAL22V10\r\na_b___J*\r\n";
        EXPECT_EQ(text.substr(0, head.size()), head);
        EXPECT_EQ(std::count(text.begin(), text.end(), '\x02'), 1);
        EXPECT_EQ(std::count(text.begin(), text.end(), '\x03'), 1);
    }
}

TEST(JedecText, ChecksumKeepsItsLowestSixteenBits) {
    // Ten outputs of eight terms each leave many fuses unconnected: the sum passes 0xFFFF.
    std::vector<std::vector<std::string>> slots(10, {"1-0", "-11", "00-", "1--", "-0-", "--1", "01-", "110"});
    CJedec* jedec = nullptr;
    const std::string text = make(make_equations(3, 0, slots), {}, &jedec);
    const test::FuseMap map = test::read_fuses(text);
    ASSERT_EQ(map.fuses.find('?'), std::string::npos);
    const unsigned sum = test::checksum_of(map.fuses);
    EXPECT_GT(sum, 0xFFFFu);
    EXPECT_EQ(jedec->checksum(), sum);
    char expected[16];
    std::snprintf(expected, sizeof expected, "\r\nC%04X*\r\n", sum & 0xFFFFu);
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
}

TEST(JedecText, DesignWithoutOutputsLeavesEveryOlmcUnused) {
    const std::string text = make(make_equations(2, 0, {}), [](JedecOptionsValues& v) { v.reset = ControlRadio::None; });
    const test::FuseMap map = test::read_fuses(text);
    EXPECT_EQ(map.fuses.substr(0, 5808), std::string(5808, '0'));
    EXPECT_EQ(map.fuses.substr(5808), "01010101010101010101");
}

TEST(JedecText, UnusedRowsAndOutputEnableRowsOfUnusedOlmcsAreZero) {
    // One output of two terms on pin 14 (rows 122..130): OE row 122 all '1', two term rows.
    const std::string text = make(make_equations(2, 0, {{"1-", "-0"}}), [](JedecOptionsValues& v) { v.reset = ControlRadio::None; });
    const test::FuseMap map = test::read_fuses(text);
    for (int row = 0; row < 132; ++row) {
        const std::string fuses = map.fuses.substr(static_cast<std::size_t>(row) * 44, 44);
        if (row == 122) {
            EXPECT_EQ(fuses, std::string(44, '1'));
        } else if (row != 123 && row != 124) {
            EXPECT_EQ(fuses, std::string(44, '0')) << row;
        }
    }
    EXPECT_EQ(map.fuses.substr(5808), "01010101010101010111");
}

TEST(JedecText, ResetAndPresetRowsConnectTheirPins) {
    struct Case {
        ControlRadio reset, preset;
        int resetColumn, presetColumn;  // -1: the row is unused
    };
    const std::vector<Case> cases{
        {ControlRadio::ActiveLow, ControlRadio::None, 43, -1},
        {ControlRadio::ActiveHigh, ControlRadio::ActiveHigh, 42, 40},
        {ControlRadio::None, ControlRadio::ActiveLow, -1, 41},
    };
    for (const Case& c : cases) {
        const std::string text = make(make_equations(1, 0, {{"1"}}), [&](JedecOptionsValues& v) {
            v.reset = c.reset;
            v.preset = c.preset;
        });
        const test::FuseMap map = test::read_fuses(text);
        auto expected_row = [](int column) {
            if (column < 0) return std::string(44, '0');
            std::string row(44, '1');
            row[static_cast<std::size_t>(column)] = '0';
            return row;
        };
        EXPECT_EQ(map.fuses.substr(0, 44), expected_row(c.resetColumn));
        EXPECT_EQ(map.fuses.substr(131 * 44, 44), expected_row(c.presetColumn));
    }
}

}  // namespace
}  // namespace vrx
