// Installing records a manifest and an Uninstall item; uninstalling removes exactly what was
// installed and leaves the destination as setup found it, changed and added files named.

#include <gtest/gtest.h>

#include <map>

#include "fake_setup_ui.h"
#include "setup/desktop_menu.h"
#include "setup/manifest.h"
#include "setup/setup_run.h"
#include "setup/setup_strings.h"
#include "setup/uninstall.h"
#include "support/scripted_prompter.h"

namespace vrx::setup::test {
namespace {

// The third field of a Files row is the key of a Dirs row: "Icon,vorlix.png,2" means
// share/vorlix.png and "Help,index.html,3" means share/help/index.html. SetUp has to write the
// source files at those same paths, so change both together.
constexpr std::string_view kInf =
    "[Application]\r\nAppName=Vorlix\r\nDefDir=~/vorlix\r\nSpaceNeeded=1\r\nDefPMGroup=vorlix.grp,Vorlix\r\n"
    "[Dirs]\r\n0=.\r\n1=bin\r\n2=share\r\n3=share/help\r\n"
    "[Files]\r\nProgram,vrx,1,1,N\r\nIcon,vorlix.png,2,1,N\r\nHelp,index.html,3,1,N\r\n"
    "[PM Info]\r\nvrx,Vorlix,vorlix.png,0\r\n[End]\r\n";

// Every file and folder below `root` (relative paths) with the bytes of the files.
std::map<std::string, std::string> snapshot(const fs::path& root) {
    // A sorted map makes two snapshots comparable whatever order the file system lists its entries
    // in.
    std::map<std::string, std::string> tree;
    // A missing root gives an empty map, where the iterator would throw. The first test relies on
    // this: it takes a snapshot of home() before anything has created it.
    if (!fs::exists(root)) return tree;
    // Folders get the marker "<dir>" in place of bytes, so an empty folder left behind still shows
    // up as a difference. No test file may have exactly that text as its content.
    for (const auto& entry : fs::recursive_directory_iterator(root))
        tree[fs::relative(entry.path(), root).string()] = entry.is_directory() ? "<dir>" : read_file(entry.path());
    return tree;
}

// Each test gets its own temporary folder holding the distribution, the destination and a private
// home, so menu files are written below temp_ and not into the desktop folders of whoever runs the
// tests.
class Uninstall : public ::testing::Test {
protected:
    void SetUp() override {
        write_file(source() / "SETUP.INF", std::string(kInf));
        write_file(source() / "bin/vrx", "program");
        write_file(source() / "share/vorlix.png", "icon");
        write_file(source() / "share/help/index.html", "index");
        // The program itself has no row in the Files section, yet it ends up in the destination,
        // because the Uninstall menu item has to start a copy that outlives the distribution
        // medium.
        write_file(source() / "setup", "the setup program");
    }
    fs::path source() const { return temp_.path() / "dist"; }
    fs::path home() const { return temp_.path() / "home"; }
    // Installing and uninstalling must be given the same pair of folders, or the uninstaller would
    // look for the menu files in the wrong place.
    XdgDirs xdg() const { return {home() / "data", home() / "config"}; }
    SetupOutcome install(const fs::path& destination) {
        FakeSetupUi ui;
        ui.destinations = {destination.string()};
        FakeSpace space;
        DesktopMenu menu(xdg());
        return run_setup(source(), ui, space, menu);
    }
    // Answers the exit status: 0 when the files were removed and also when the user said No, 1
    // when the destination has no manifest.
    int uninstall(const fs::path& destination, vrx::test::ScriptedPrompter& prompter) {
        return run_uninstall(destination, prompter, xdg());
    }

    TempDir temp_;
};

TEST_F(Uninstall, RemovesEverythingInstalledIntoANewFolderAndTheMenu) {
    const fs::path d = temp_.path() / "new/vorlix";
    const auto menuBefore = snapshot(home());
    ASSERT_EQ(install(d), SetupOutcome::Installed);

    EXPECT_EQ(read_file(d / "setup"), "the setup program");
    const std::string entry = read_file(xdg().dataHome / "applications/vorlix-uninstall-vorlix.desktop");
    EXPECT_NE(entry.find("Name=Uninstall Vorlix\n"), std::string::npos) << entry;
    // Program, option and destination are quoted one by one, so a destination with a space in it
    // still arrives as a single argument.
    EXPECT_NE(entry.find("Exec=\"" + (d / "setup").string() + "\" \"--uninstall\" \"" + d.string() + "\"\n"),
              std::string::npos)
        << entry;
    const auto manifest = read_manifest(d);
    ASSERT_TRUE(std::holds_alternative<Manifest>(manifest)) << std::get<std::string>(manifest);
    EXPECT_EQ(std::get<Manifest>(manifest).files.size(), 8u);  // 3 files, setup, 4 menu files

    // One answer is enough for two prompts: the question takes the Yes, and the closing notice
    // needs none. Comparing the whole list of texts also fixes their order.
    vrx::test::ScriptedPrompter prompter({vrx::Answer::Yes});
    EXPECT_EQ(uninstall(d, prompter), 0);
    EXPECT_EQ(prompter.texts(), (std::vector<std::string>{fill(kUninstallQuestion, {"Vorlix", d.string()}),
                                                          fill(kUninstalled, {"Vorlix", d.string()})}));
    EXPECT_FALSE(fs::exists(d));
    EXPECT_TRUE(fs::exists(d.parent_path()));  // made by setup's parents step, not recorded: kept
    // The menu folders setup made for the desktop stay; every file written into them is gone.
    auto menuAfter = snapshot(home());
    std::erase_if(menuAfter, [](const auto& item) { return item.second == "<dir>"; });
    EXPECT_EQ(menuAfter, menuBefore);
}

TEST_F(Uninstall, LeavesAnExistingFolderAsItWasFoundAndNamesChangedAndAddedFiles) {
    const fs::path d = temp_.path() / "existing";
    write_file(d / "notes.txt", "mine");
    // share exists before setup runs and is also a folder of the INF, so uninstalling has to take
    // vorlix.png out of it and still leave the folder with old.txt.
    write_file(d / "share/old.txt", "mine too");
    const auto before = snapshot(d);
    ASSERT_EQ(install(d), SetupOutcome::Installed);
    // The manifest keeps a digest for each file. These new bytes no longer match it, which is what
    // marks the file as changed and keeps it.
    write_file(d / "bin/vrx", "changed by the user");
    // This file is not in the manifest, and its presence keeps share/help from being empty, so the
    // folder has to stay as well.
    write_file(d / "share/help/added.html", "added by the user");

    vrx::test::ScriptedPrompter prompter({vrx::Answer::Yes});
    EXPECT_EQ(uninstall(d, prompter), 0);
    ASSERT_EQ(prompter.prompts.size(), 2u);
    EXPECT_EQ(prompter.prompts[1].text,
              fill(kUninstalledButKept, {"Vorlix", d.string(),
                                         "  " + (d / "bin/vrx").string() + "\n  " + (d / "share/help/added.html").string()}));
    auto after = snapshot(d);
    // erase by key answers how many entries it removed, so a sum of 4 proves that the two kept
    // files and the two folders around them were all still there. What remains must then equal the
    // folder before installing.
    EXPECT_EQ(after.erase("bin/vrx") + after.erase("share/help/added.html") + after.erase("bin") +
                  after.erase("share/help"),
              4u);
    EXPECT_EQ(after, before);
}

TEST_F(Uninstall, NoKeepsEverythingAndAMissingManifestIsSaid) {
    const fs::path d = temp_.path() / "kept";
    ASSERT_EQ(install(d), SetupOutcome::Installed);
    const auto installed = snapshot(d);
    vrx::test::ScriptedPrompter no({vrx::Answer::No});
    EXPECT_EQ(uninstall(d, no), 0);
    EXPECT_EQ(snapshot(d), installed);

    // This prompter holds no answers, since without a manifest there is nothing to ask about, only
    // a message to show.
    vrx::test::ScriptedPrompter prompter;
    EXPECT_EQ(uninstall(temp_.path() / "nothing", prompter), 1);
    EXPECT_EQ(prompter.only_text(),
              (temp_.path() / "nothing" / kManifestName).string() +
                  " cannot be read: there is no installation of setup there.");
}

// A manifest edited to name files elsewhere removes none of them.
TEST_F(Uninstall, RemovesNothingOutsideTheDestinationAndTheMenuFolders) {
    const fs::path d = temp_.path() / "d";
    write_file(temp_.path() / "outside.txt", "keep");
    write_file(xdg().dataHome / "other.desktop", "keep");
    // The digest is the true one, and both outside files hold the same "keep", so it fits all
    // three entries. A mismatch therefore cannot be what saves them; only the check of the path
    // can.
    const std::string digest = *file_digest(temp_.path() / "outside.txt");
    Manifest manifest;
    manifest.appName = "Vorlix";
    // Three ways out: a relative path climbing above the destination, an absolute path elsewhere,
    // and one that begins inside the applications folder but leaves it through "..". A plain
    // comparison of prefixes would let the last one pass.
    manifest.files = {{digest, "../outside.txt"}, {digest, temp_.path() / "outside.txt"},
                      {digest, xdg().dataHome / "applications/../other.desktop"}};
    fs::create_directories(d);
    ASSERT_TRUE(write_manifest(d, manifest));
    // The qualified name is needed: inside the fixture, plain uninstall finds the member function
    // above, which takes a prompter.
    const auto report = vrx::setup::uninstall(d, manifest, DesktopMenu::menu_folders(xdg()));
    EXPECT_EQ(report.kept.size(), 3u);
    EXPECT_EQ(read_file(temp_.path() / "outside.txt"), "keep");
    EXPECT_EQ(read_file(xdg().dataHome / "other.desktop"), "keep");
}

TEST(Manifest, TextRoundTripsAndDamageIsNamed) {
    // The space in "bin/a b" checks that only the first space after the digest separates the
    // fields, and "/abs/x.desktop" that absolute paths survive too.
    Manifest manifest{"Vorlix", {".", "bin"}, {{"0123456789abcdef", "bin/a b"}, {"fedcba9876543210", "/abs/x.desktop"}}};
    auto parsed = parse_manifest(manifest_text(manifest));
    ASSERT_TRUE(std::holds_alternative<Manifest>(parsed));
    EXPECT_EQ(manifest_text(std::get<Manifest>(parsed)), manifest_text(manifest));
    for (std::string_view damaged : {"File=0123 bin/a\n", "File=0123456789abcdeZ bin/a\n", "Whatever\n"})
        EXPECT_EQ(std::get<std::string>(parse_manifest("AppName=V\n" + std::string(damaged))),
                  "line 2 of SETUP.MANIFEST is damaged");
}

}  // namespace
}  // namespace vrx::setup::test
