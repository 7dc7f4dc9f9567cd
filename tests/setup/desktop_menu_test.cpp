#include <gtest/gtest.h>

#include <cstdlib>

#include "setup/desktop_menu.h"
#include "fake_setup_ui.h"

namespace vrx::setup::test {
namespace {

// Runs desktop-file-validate; answers its output, or "" when the entry is valid.
std::string validation_errors(const fs::path& entry) {
    const fs::path log = entry.parent_path() / "validate.log";
    const std::string command = "desktop-file-validate '" + entry.string() + "' > '" + log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return status == 0 ? std::string() : "status " + std::to_string(status) + ": " + read_file(log);
}

TEST(DesktopMenu, AGroupIsAMenuFolderAndAnItemAValidEntry) {
    TempDir temp;
    DesktopMenu menu(XdgDirs{temp.path() / "data", temp.path() / "config"});
    ASSERT_TRUE(menu.connect());
    ASSERT_TRUE(menu.create_group("Vorlix <Tools>"));
    const fs::path program = temp.path() / "my apps/$HOME/100%/vrx";
    ASSERT_TRUE(menu.replace_item("Vorlix"));
    ASSERT_TRUE(menu.add_item(program, "Vorlix", temp.path() / "share/vorlix.png", 0));

    const fs::path entry = temp.path() / "data/applications/vorlix-tools-vorlix.desktop";
    EXPECT_EQ(menu.entry_path("Vorlix"), entry);
    const std::string text = read_file(entry);
    EXPECT_NE(text.find("Exec=\"" + (temp.path() / "my apps/\\\\$HOME/100%%/vrx").string() + "\" %f\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Icon=" + (temp.path() / "share/vorlix.png").string() + "\n"), std::string::npos);
    EXPECT_NE(text.find("Categories=X-Setup-vorlix-tools;\n"), std::string::npos);
    EXPECT_EQ(validation_errors(entry), "");

    const std::string menuText = read_file(temp.path() / "config/menus/applications-merged/vorlix-tools.menu");
    EXPECT_NE(menuText.find("<Name>Vorlix &lt;Tools&gt;</Name>"), std::string::npos);
    EXPECT_NE(menuText.find("<Directory>vorlix-tools.directory</Directory>"), std::string::npos);
    EXPECT_NE(menuText.find("<Category>X-Setup-vorlix-tools</Category>"), std::string::npos);
    const fs::path directory = temp.path() / "data/desktop-directories/vorlix-tools.directory";
    EXPECT_EQ(read_file(directory), "[Desktop Entry]\nType=Directory\nName=Vorlix <Tools>\n");
    EXPECT_EQ(validation_errors(directory), "");

    // ReplaceItem removes the item so it can be added again.
    ASSERT_TRUE(menu.replace_item("Vorlix"));
    EXPECT_FALSE(fs::exists(entry));
}

TEST(DesktopMenu, AProgramFileIsNoIconAndNamesCannotBecomePaths) {
    const std::string text = desktop_entry_text("/opt/v/vrx", " A\\B", "/opt/v/vrx", "X-Setup-v");
    EXPECT_EQ(text.find("Icon="), std::string::npos);
    EXPECT_NE(text.find("Name=\\sA\\\\B\n"), std::string::npos);
    EXPECT_EQ(desktop_id("../../etc/Vorlix"), "etc-vorlix");
    EXPECT_EQ(desktop_id("///"), "program");
}

TEST(DesktopMenu, WithoutAWritableDataFolderThereIsNoService) {
    TempDir temp;
    write_file(temp.path() / "file", "x");
    DesktopMenu blocked(XdgDirs{temp.path() / "file", temp.path() / "config"});
    EXPECT_FALSE(blocked.connect());
    DesktopMenu homeless(std::nullopt);
    EXPECT_FALSE(homeless.connect());
}

}  // namespace
}  // namespace vrx::setup::test
