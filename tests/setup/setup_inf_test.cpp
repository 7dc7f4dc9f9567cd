#include <gtest/gtest.h>

#include "setup/setup_inf.h"
#include "setup/setup_strings.h"

namespace vrx::setup {
namespace {

SetupInf parsed(std::string_view text) {
    auto result = parse_setup_inf(text);
    if (auto* problem = std::get_if<InfProblem>(&result)) ADD_FAILURE() << problem->message;
    return std::holds_alternative<SetupInf>(result) ? std::get<SetupInf>(result) : SetupInf{};
}

TEST(SetupInf, ReadsEverySectionOfADescription) {
    const SetupInf inf = parsed(
        "; Vorlix distribution\r\n"
        "  [application]  \r\n"
        "AppName = Vorlix \r\n"
        "defdir=~/vorlix=x\r\n"
        "SpaceNeeded=1200K\r\n"
        "DefPMGroup=vorlix.grp, Vorlix Tools\r\n"
        "[Unknown]\r\n"
        "AppName=ignored\r\n"
        "\r\n"
        "[Disks]\r\n"
        "1=Application Diskette\r\n"
        "[DIRS]\r\n"
        "0=.\r\n"
        "\t1 = bin \r\n"
        "[Files]\r\n"
        "Vorlix program, vrx, 1, 1, N\r\n"
        "Read me,README , 0, 1, y \r\n"
        "Licence,COPYING,0\r\n"
        "[PM Info]\r\n"
        "vrx, Vorlix, vorlix.png, 2\r\n"
        "vrx-cli,Vorlix CLI\r\n"
        "[End]\r\n"
        "[Files]\r\n"
        "after end,x,0,1,n\r\n");
    EXPECT_EQ(inf.appName, "Vorlix");
    EXPECT_EQ(inf.defDir, "~/vorlix=x");  // everything after the first '='
    EXPECT_EQ(inf.spaceNeeded, 1200);
    EXPECT_EQ(inf.pmGroup, "Vorlix Tools");
    ASSERT_EQ(inf.disks.size(), 1u);
    EXPECT_EQ(inf.disks[0].text, "Application Diskette");
    ASSERT_EQ(inf.dirs.size(), 2u);
    EXPECT_EQ(inf.dirs[1].number, 1);
    EXPECT_EQ(inf.dirs[1].path, "bin");
    ASSERT_EQ(inf.files.size(), 3u);
    EXPECT_EQ(inf.files[0].title, "Vorlix program");
    EXPECT_EQ(inf.files[0].dir, 1);
    EXPECT_FALSE(inf.files[0].skip);
    EXPECT_EQ(inf.files[1].file, "README");
    EXPECT_TRUE(inf.files[1].skip);
    EXPECT_EQ(inf.files[2].disk, 1);  // disk and flag may be left out
    ASSERT_EQ(inf.pmItems.size(), 2u);
    EXPECT_EQ(inf.pmItems[0].iconFile, "vorlix.png");
    EXPECT_EQ(inf.pmItems[0].iconIndex, 2);
    EXPECT_EQ(inf.pmItems[1].iconFile, "");
    EXPECT_EQ(inf.file_named("VRX"), &inf.files[0]);
}

TEST(SetupInf, WithoutEndIsReadToTheEndOfTheFile) {
    const SetupInf inf = parsed("[Dirs]\n0=.\n[Files]\nA,a,0,1,n\nB,b,0");
    ASSERT_EQ(inf.files.size(), 2u);
    EXPECT_EQ(inf.files[1].file, "b");
}

TEST(SetupInf, NumbersAreReadUpToTheFirstNonDigitAndStayWithinSixteenBits) {
    EXPECT_EQ(parsed("[Application]\nSpaceNeeded=12x4").spaceNeeded, 12);
    EXPECT_EQ(parsed("[Application]\nSpaceNeeded=K").spaceNeeded, 0);
    EXPECT_EQ(parsed("[Application]\nSpaceNeeded=70000").spaceNeeded, 65535);
}

TEST(SetupInf, LongTitlesAreCutToTheirFields) {
    const SetupInf inf = parsed("[Files]\n" + std::string(60, 't') + ",f,0\n[PM Info]\nf," + std::string(40, 'p'));
    EXPECT_EQ(inf.files[0].title.size(), kFileTitleMax);
    EXPECT_EQ(inf.pmItems[0].title.size(), kItemTitleMax);
}

TEST(SetupInf, DamagedLinesAreNamedByNumber) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"[Files]\nonly a title\n", "Line 2 of the SETUP.INF file is damaged: a [Files] line needs a title"},
        {"[Files]\nTitle,,0\n", "Line 2 of the SETUP.INF file is damaged: a [Files] line needs a title"},
        {"; c\n[Files]\nT," + std::string(210, 'f') + ",0\n", "Line 3 of the SETUP.INF file is damaged: the file name is longer"},
        {"[PM Info]\nvrx\n", "Line 2 of the SETUP.INF file is damaged: a [PM Info] line needs"},
        {"[Dirs]\nbin\n", "Line 2 of the SETUP.INF file is damaged: the line must have the form number=text."},
        {"[Disks]\nx=Disk\n", "Line 2 of the SETUP.INF file is damaged: the line must have the form number=text."},
    };
    for (const Case& c : cases) {
        auto result = parse_setup_inf(c.text);
        ASSERT_TRUE(std::holds_alternative<InfProblem>(result)) << c.text;
        EXPECT_TRUE(std::get<InfProblem>(result).message.starts_with(c.expected)) << std::get<InfProblem>(result).message;
    }
}

TEST(SetupStrings, FillsConversionsInOrder) {
    EXPECT_EQ(fill(str::LowSpace, {"/home", "12", "1200"}),
              "Drive /home: contains 12K of free disk space.\nSetup requires a minimum of 1200K.\n"
              "Please select another drive.");
    EXPECT_EQ(fill("%s%% of %u, %q %s", {"5", "7"}), "5% of 7, %q %s");
    EXPECT_EQ(fill(str::InfNotFound, {"/d/SETUP.INF"}),
              "The /d/SETUP.INF file cannot be found.\nPlease verify the distribution diskette.");
}

}  // namespace
}  // namespace vrx::setup
