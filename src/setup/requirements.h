#pragma once
// What the programs of a distribution folder need to run, as its REQUIREMENTS file says: the Qt
// version they were built with and, for each Qt library they load, the Debian package holding
// it. Setup checks for them before it copies anything.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vrx::setup {

inline constexpr std::string_view kRequirementsName = "REQUIREMENTS";
inline constexpr std::string_view kMissingPackages =
    "%s cannot run on this computer: it needs Qt %s or later, and these packages are missing or too old:\n"
    "  %s\n\nInstall them (for example with \"sudo apt-get install %s\") and run Setup again.\n"
    "Nothing has been installed.";

struct Requirements {
    std::string qtVersion;  // "6.4.2"; empty when not stated
    struct Library {
        std::string soname;   // libQt6Widgets.so.6
        std::string package;  // libqt6widgets6
    };
    std::vector<Library> libraries;
};

// The requirements of a REQUIREMENTS text: "Qt=VERSION" and "SONAME=PACKAGE" lines; ';' starts
// a comment line. Lines of another form are passed over.
Requirements parse_requirements(std::string_view text);

// Whether a shared library can be loaded on this computer.
class LibraryProbe {
public:
    virtual ~LibraryProbe() = default;
    virtual bool loadable(const std::string& soname) = 0;
};

// Asks the dynamic loader, as the programs will.
class LoaderProbe final : public LibraryProbe {
public:
    bool loadable(const std::string& soname) override;
};

// The message naming what is missing, or nothing when the folder's programs can run here (also
// when the folder states no requirements). `runningQt` is the Qt version setup itself runs with.
std::optional<std::string> missing_requirements(const std::filesystem::path& source, std::string_view appName,
                                                std::string_view runningQt, LibraryProbe& probe);

}  // namespace vrx::setup
