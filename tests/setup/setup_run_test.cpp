#include <gtest/gtest.h>

#include <algorithm>

#include "setup/free_space.h"
#include "setup/install_paths.h"
#include "setup/setup_run.h"
#include "setup/setup_strings.h"
#include "fake_setup_ui.h"

namespace vrx::setup::test {
namespace {

// A distribution folder with a nested directory, a file marked not to be copied and a program item.
constexpr std::string_view kInf =
    "[Application]\r\nAppName=Vorlix\r\nDefDir=~/vorlix\r\nSpaceNeeded=100\r\nDefPMGroup=vorlix.grp,Vorlix\r\n"
    "[Dirs]\r\n0=.\r\n1=bin\r\n2=share\r\n3=share\\help\r\n"
    "[Files]\r\nProgram,vrx,1,1,n\r\nIcon,vorlix.png,2,1\r\nHelp index,index.html,3,1\r\n"
    "Not copied,notes.txt,0,1,Y\r\nHelp terms,terms.html,3,1\r\n"
    "[PM Info]\r\nVRX,Vorlix,vorlix.png,0\r\n[End]\r\n";

class SetupRun : public ::testing::Test {
protected:
    void SetUp() override {
        write_dist(kInf);
        write_file(source() / "bin/vrx", "program");
        write_file(source() / "share/vorlix.png", "icon");
        write_file(source() / "share/help/index.html", "index");
        write_file(source() / "share/help/terms.html", "terms");
        write_file(source() / "notes.txt", "notes");
    }
    void write_dist(std::string_view inf) { write_file(source() / "SETUP.INF", std::string(inf)); }
    fs::path source() const { return temp_.path() / "dist"; }
    fs::path target(const std::string& name = "prefix/vorlix") const { return temp_.path() / name; }
    SetupOutcome run() { return run_setup(source(), ui, space, groups); }

    TempDir temp_;
    FakeSetupUi ui;
    FakeSpace space;
    RecordingGroups groups;
};

TEST_F(SetupRun, InstallsTheTreeAndRegistersTheGroup) {
    ui.destinations = {target().string()};
    EXPECT_EQ(run(), SetupOutcome::Installed);
    EXPECT_EQ(ui.captions, std::vector<std::string>{"Vorlix"});
    EXPECT_EQ(ui.proposals, std::vector<std::string>{"~/vorlix"});
    EXPECT_EQ(read_file(target() / "bin/vrx"), "program");
    EXPECT_EQ(read_file(target() / "share/help/terms.html"), "terms");
    EXPECT_FALSE(fs::exists(target() / "notes.txt"));
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Setup has installed the software successfully."});
    EXPECT_FALSE(ui.statusOpen);
    // Directories: D, then four entries; files: five entries, the passed-over one counted too.
    EXPECT_EQ(ui.ranges, (std::vector<int>{5, 5}));
    EXPECT_EQ(ui.operations, (std::vector<std::string>{"Creating destination directory tree...", "Copying files..."}));
    EXPECT_EQ(ui.positions, (std::vector<int>{0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5}));
    EXPECT_NE(std::ranges::find(ui.items, "Not copied"), ui.items.end());
    const std::string d = target().string();
    EXPECT_EQ(groups.requests, (std::vector<std::string>{
                                   "[CreateGroup(Vorlix)]", "[ReplaceItem(Vorlix)]",
                                   "[AddItem(" + d + "/bin/vrx,Vorlix," + d + "/share/vorlix.png,0)]"}));
    EXPECT_TRUE(groups.disconnected);
}

TEST_F(SetupRun, ReplacesAnExistingReadOnlyFileAndLeavesItWritable) {
    write_file(target() / "bin/vrx", "old");
    fs::permissions(target() / "bin/vrx", fs::perms::owner_read);
    ui.destinations = {target().string()};
    EXPECT_EQ(run(), SetupOutcome::Installed);
    EXPECT_EQ(read_file(target() / "bin/vrx"), "program");
    EXPECT_NE(fs::status(target() / "bin/vrx").permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_FALSE(fs::exists(target() / "bin/vrx.setup-new"));
}

TEST_F(SetupRun, LowSpaceNamesTheDriveAndReturnsToWelcome) {
    space.lowFolder = target("small");
    space.lowKb = 99;
    ui.destinations = {target("small/vorlix").string(), target().string()};
    EXPECT_EQ(run(), SetupOutcome::Installed);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0], fill(str::LowSpace, {"/low", "99", "100"}));
    EXPECT_EQ(ui.captions.size(), 2u);
    EXPECT_FALSE(fs::exists(target("small")));
    EXPECT_TRUE(fs::exists(target() / "bin/vrx"));
}

TEST_F(SetupRun, ANestedDirectoryBeforeItsParentCannotBeCreated) {
    std::string inf(kInf);
    inf.replace(inf.find("1=bin"), 5, "1=bin\\x");
    write_dist(inf);
    ui.destinations = {target().string()};  // then Cancel
    EXPECT_EQ(run(), SetupOutcome::Cancelled);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], fill(str::DirNotCreated, {(target() / "bin/x").string()}));
    EXPECT_EQ(ui.captions.size(), 2u);  // back to the Welcome window
}

TEST_F(SetupRun, ADestinationThatIsAFileCannotBeCreated) {
    write_file(target("file"), "x");
    ui.destinations = {target("file").string()};
    EXPECT_EQ(run(), SetupOutcome::Cancelled);
    EXPECT_EQ(ui.messages, std::vector<std::string>{fill(str::DirNotCreated, {target("file").string()})});
}

TEST_F(SetupRun, CancelStopsAfterTheFileBeingCopiedWhichCountsAsFailed) {
    ui.destinations = {target().string()};
    ui.onPosition = [&](int position) {
        if (ui.operations.size() == 2 && position == 2) ui.cancel = true;
    };
    EXPECT_EQ(run(), SetupOutcome::NotInstalled);
    EXPECT_EQ(ui.messages, std::vector<std::string>{fill(str::NotInstalled)});
    EXPECT_TRUE(fs::exists(target() / "bin/vrx"));  // what was copied stays
    EXPECT_TRUE(fs::exists(target() / "share/vorlix.png"));
    EXPECT_FALSE(fs::exists(target() / "share/help/index.html"));
    EXPECT_TRUE(groups.requests.empty());
}

TEST_F(SetupRun, AMissingSourceFileFailsTheCopying) {
    fs::remove(source() / "share/help/index.html");
    ui.destinations = {target().string()};
    EXPECT_EQ(run(), SetupOutcome::NotInstalled);
    EXPECT_EQ(ui.messages, std::vector<std::string>{fill(str::NotInstalled)});
}

TEST_F(SetupRun, WithoutAProgramManagerTheSoftwareIsStillInstalled) {
    groups.answers = false;
    ui.destinations = {target().string()};
    EXPECT_EQ(run(), SetupOutcome::InstalledWithoutGroup);
    EXPECT_EQ(ui.messages, std::vector<std::string>{fill(str::InstalledWithoutGroup)});
}

TEST_F(SetupRun, AnItemOfAnUnlistedFileCannotBeRegistered) {
    std::string inf(kInf);
    inf.replace(inf.find("VRX,Vorlix"), 3, "nothere");
    write_dist(inf);
    ui.destinations = {target().string()};
    EXPECT_EQ(run(), SetupOutcome::InstalledWithoutGroup);
}

TEST_F(SetupRun, CancelInWelcomeEndsWithoutAMessage) {
    EXPECT_EQ(run(), SetupOutcome::Cancelled);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(fs::exists(target()));
}

TEST_F(SetupRun, AMissingDescriptionIsNamed) {
    fs::remove(source() / "SETUP.INF");
    EXPECT_EQ(run(), SetupOutcome::NoDescription);
    EXPECT_EQ(ui.messages, std::vector<std::string>{fill(str::InfNotFound, {(source() / "SETUP.INF").string()})});
    EXPECT_TRUE(ui.captions.empty());
}

// An empty or garbled description copies nothing; it must not be reported as installed.
TEST_F(SetupRun, ADescriptionWithNothingToCopyInstallsNothing) {
    for (std::string_view inf : {"", "\x7f" "ELF\x02\x01garbage\r\n", "[Application]\r\nAppName=X\r\n[Dirs]\r\n1=bin\r\n",
                                  "[Dirs]\r\n0=.\r\n[Files]\r\nNot copied,notes.txt,0,1,Y\r\n"}) {
        write_dist(inf);
        FakeSetupUi fresh;
        fresh.destinations = {target().string()};
        EXPECT_EQ(run_setup(source(), fresh, space, groups), SetupOutcome::NoDescription);
        EXPECT_EQ(fresh.messages, std::vector<std::string>{std::string(kNothingToCopy)});
        EXPECT_FALSE(fs::exists(target()));
        EXPECT_TRUE(groups.requests.empty());
    }
}

// Paths that would leave the destination are refused before the Welcome window, naming the path.
TEST_F(SetupRun, PathsLeavingTheDestinationInstallNothing) {
    struct Case {
        std::string from, to, reason;
    };
    const Case cases[] = {
        {"1=bin", "1=../../etc", "\"../../etc\", which leads out of the destination directory with \"..\""},
        {"1=bin", "1=/etc", "\"/etc\", which is absolute"},
        {"1=bin", "1=\\etc", "\"\\etc\", which is absolute"},
        {"1=bin", "1=C:\\etc", "\"C:\\etc\", which is absolute"},
        {"1=bin", "1=bin\\..\\..", "\"bin\\..\\..\", which leads out"},
        {"Program,vrx,", "Program,../../etc/x,", "\"../../etc/x\", which leads out"},
        {"Program,vrx,", "Program,/etc/x,", "\"/etc/x\", which is absolute"},
        {"Program,vrx,1", "Program,vrx,7", "SETUP.INF copies vrx into directory 7, which its [Dirs] section does not list."},
    };
    for (const Case& c : cases) {
        std::string inf(kInf);
        inf.replace(inf.find(c.from), c.from.size(), c.to);
        write_dist(inf);
        FakeSetupUi fresh;
        fresh.destinations = {target().string()};
        EXPECT_EQ(run_setup(source(), fresh, space, groups), SetupOutcome::NoDescription) << c.to;
        ASSERT_EQ(fresh.messages.size(), 1u) << c.to;
        EXPECT_NE(fresh.messages[0].find(c.reason), std::string::npos) << fresh.messages[0];
        EXPECT_TRUE(fresh.captions.empty());
        EXPECT_FALSE(fs::exists(target()));
    }
}

TEST(FullDestination, ExpandsHomeAndMakesAFullPath) {
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    if (!home.empty()) {
        EXPECT_EQ(full_destination("~/vorlix"), fs::path(home) / "vorlix");
    }
    EXPECT_EQ(full_destination("/opt/./vorlix/../vrx"), fs::path("/opt/vrx"));
    EXPECT_EQ(full_destination("rel"), (fs::current_path() / "rel").lexically_normal());
}

TEST(FreeSpace, KilobytesDoNotOverflow) {
    EXPECT_EQ(kilobytes(3, 512), 1u);
    EXPECT_EQ(kilobytes(1ull << 60, 4096), (1ull << 60) * 4);
    EXPECT_EQ(kilobytes(1025, 1000), 1000u);
    FileSystemSpace probe;
    auto space = probe.space_for(fs::temp_directory_path() / "not/made/yet");
    ASSERT_TRUE(space);
    EXPECT_FALSE(space->drive.empty());
}

}  // namespace
}  // namespace vrx::setup::test
