/*
 * Reads a distribution's REQUIREMENTS file and compares it with this computer.
 * missing_requirements has parse_requirements split the text, compares the Qt versions and asks a
 * LibraryProbe about each library. What fails is gathered as package names for one message.
 */
#include "setup/requirements.h"

#include <dlfcn.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>

#include "setup/setup_strings.h"

namespace vrx::setup {

namespace {

std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A version's numbers in order ("6.4.2" -> 6, 4, 2); parts that are not numbers end it.
std::vector<int> version_numbers(std::string_view version) {
    std::vector<int> numbers;
    while (!version.empty()) {
        // Numbers are compared as integers, not as text, so that 6.10 counts as newer than 6.4.
        int number = 0;
        auto [end, error] = std::from_chars(version.data(), version.data() + version.size(), number);
        if (error != std::errc()) break;
        numbers.push_back(number);
        version.remove_prefix(static_cast<std::size_t>(end - version.data()));
        if (version.empty() || version.front() != '.') break;
        version.remove_prefix(1);
    }
    return numbers;
}

// Qt keeps its libraries compatible with programs built against the same or an older minor version.
bool older_qt(std::string_view running, std::string_view needed) {
    auto have = version_numbers(running);
    auto want = version_numbers(needed);
    // Only major and minor count, and a missing minor is 0: running 6.4.2 satisfies a needed
    // 6.4.9, while running 6.3 does not satisfy 6.4.
    have.resize(2);
    want.resize(2);
    return have < want;
}

}  // namespace

Requirements parse_requirements(std::string_view text) {
    Requirements requirements;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const auto equals = line.find('=');
        if (line.empty() || line.front() == ';' || equals == std::string_view::npos) continue;
        const std::string_view key = trim(line.substr(0, equals));
        const std::string_view value = trim(line.substr(equals + 1));
        // The name is compared exactly, and a later Qt line replaces an earlier one.
        if (key == "Qt") requirements.qtVersion = value;
        // Only plain library names: the loader must not be sent to a path.
        else if (!key.empty() && !value.empty() && key.find('/') == std::string_view::npos)
            requirements.libraries.push_back({std::string(key), std::string(value)});
    }
    return requirements;
}

bool LoaderProbe::loadable(const std::string& soname) {
    // Loading also brings in the libraries this one depends on, so a missing dependency makes it
    // fail too. RTLD_LOCAL keeps its symbols from serving libraries loaded later.
    void* handle = ::dlopen(soname.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (handle == nullptr) return false;
    ::dlclose(handle);
    return true;
}

std::optional<std::string> missing_requirements(const std::filesystem::path& source, std::string_view appName,
                                                std::string_view runningQt, LibraryProbe& probe) {
    std::ifstream in(source / kRequirementsName, std::ios::binary);
    if (!in) return std::nullopt;
    // The parsed strings are copies, so they outlive the temporary text.
    const Requirements requirements = parse_requirements(std::string(std::istreambuf_iterator<char>(in), {}));
    const bool qtTooOld = !requirements.qtVersion.empty() && older_qt(runningQt, requirements.qtVersion);
    std::vector<std::string> packages;
    for (const auto& library : requirements.libraries) {
        // With too old a Qt the libraries may well load, yet they are the wrong version; so none
        // is probed and every package is listed.
        if (!qtTooOld && probe.loadable(library.soname)) continue;
        // Several libraries can come from one package, which is named once.
        if (std::find(packages.begin(), packages.end(), library.package) == packages.end())
            packages.push_back(library.package);
    }
    if (packages.empty() && !qtTooOld) return std::nullopt;
    std::string listed, command;
    for (const std::string& package : packages) {
        // The same packages in two forms: "a, b" to read and "a b" for the install command.
        listed += (listed.empty() ? "" : ", ") + package;
        command += (command.empty() ? "" : " ") + package;
    }
    if (packages.empty()) listed = command = "libqt6widgets6";  // a newer Qt stated without its libraries
    // The order of the values must match the %s places in kMissingPackages: name, version, list,
    // command.
    return fill(kMissingPackages, {appName.empty() ? std::string_view("The software") : appName,
                                   requirements.qtVersion.empty() ? std::string_view("6") : requirements.qtVersion,
                                   listed, command});
}

}  // namespace vrx::setup
