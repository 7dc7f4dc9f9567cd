#include <gtest/gtest.h>

#include <set>

#include "fake_setup_ui.h"
#include "setup/requirements.h"
#include "setup/setup_strings.h"

namespace vrx::setup::test {
namespace {

class FakeLibraries final : public LibraryProbe {
public:
    explicit FakeLibraries(std::set<std::string> present) : present_(std::move(present)) {}
    bool loadable(const std::string& soname) override { return present_.count(soname) != 0; }

private:
    std::set<std::string> present_;
};

constexpr std::string_view kRequirements =
    "; comment\nQt=6.4.2\nlibQt6Core.so.6=libqt6core6\nlibQt6SerialPort.so.6=libqt6serialport6\n"
    "libQt6Svg.so.6=libqt6svg6\n/tmp/libevil.so=evil\n";

struct Case {
    const char* name;
    std::string runningQt;
    std::set<std::string> present;
    std::string listed;  // empty: nothing missing
};

TEST(Requirements, NamesTheMissingPackages) {
    TempDir temp;
    write_file(temp.path() / "REQUIREMENTS", std::string(kRequirements));
    const std::set<std::string> all{"libQt6Core.so.6", "libQt6SerialPort.so.6", "libQt6Svg.so.6"};
    for (const Case& c : std::initializer_list<Case>{
             {"everything there", "6.4.2", all, ""},
             {"a newer Qt is fine", "6.6.0", all, ""},
             {"two missing", "6.4.2", {"libQt6Core.so.6"}, "libqt6serialport6, libqt6svg6"},
             {"an older Qt needs them all", "6.2.4", all, "libqt6core6, libqt6serialport6, libqt6svg6"},
         }) {
        FakeLibraries probe(c.present);
        const auto message = missing_requirements(temp.path(), "Vorlix", c.runningQt, probe);
        if (c.listed.empty()) {
            EXPECT_FALSE(message) << c.name << ": " << *message;
            continue;
        }
        std::string command = c.listed;
        std::erase(command, ',');
        EXPECT_EQ(message, fill(kMissingPackages, {"Vorlix", "6.4.2", c.listed, command})) << c.name;
    }
}

TEST(Requirements, APathIsNoLibraryNameAndAFolderWithoutTheFileNeedsNothing) {
    const Requirements r = parse_requirements(kRequirements);
    EXPECT_EQ(r.qtVersion, "6.4.2");
    ASSERT_EQ(r.libraries.size(), 3u);
    EXPECT_EQ(r.libraries[2].package, "libqt6svg6");
    TempDir empty;
    FakeLibraries none({});
    EXPECT_FALSE(missing_requirements(empty.path(), "Vorlix", "6.4.2", none));
}

TEST(Requirements, TheLoaderIsAsked) {
    LoaderProbe loader;
    EXPECT_TRUE(loader.loadable("libc.so.6"));
    EXPECT_FALSE(loader.loadable("libvrx-nowhere.so.9"));
}

}  // namespace
}  // namespace vrx::setup::test
