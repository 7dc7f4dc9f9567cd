#include "setup/setup_strings.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vrx::setup {

namespace {

// Sorted by number.
constexpr std::array<std::pair<int, std::string_view>, 10> kTable{{
    {103, "Setup"},
    {109, "SETUP"},
    {str::NoMemory, "Insufficient memory to run Setup.\nClose some applications and try again."},
    {str::InfNotFound, "The %s file cannot be found.\nPlease verify the distribution diskette."},
    {str::LowSpace,
     "Drive %c: contains %ldK of free disk space.\nSetup requires a minimum of %ldK.\nPlease select another drive."},
    {str::DirNotCreated, "The %s directory cannot be created.\nEnter another directory or try another drive."},
    {str::ConfirmCancel, "Setup has not completed installing the software.\nAre you sure you want to cancel?"},
    {str::NotInstalled,
     "The software has not been successfully installed.\nYou must run Setup again before using the software."},
    {str::Installed, "Setup has installed the software successfully."},
    {str::InstalledWithoutGroup,
     "Setup has installed the software successfully\nbut could not add the application(s) to the Program Manager."},
}};

// Length of the conversion at the start of `text` (after its '%'), 0 when there is none.
std::size_t conversion_length(std::string_view text) {
    std::size_t length = text.starts_with('l') ? 1 : 0;
    if (length < text.size() && std::string_view("scdu").find(text[length]) != std::string_view::npos)
        return length + 1;
    return 0;
}

}  // namespace

std::string_view string_text(int id) {
    auto it = std::lower_bound(kTable.begin(), kTable.end(), id,
                               [](const auto& entry, int key) { return entry.first < key; });
    return it != kTable.end() && it->first == id ? it->second : std::string_view{};
}

std::string fill(std::string_view text, std::initializer_list<std::string_view> args) {
    std::string out;
    auto next = args.begin();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        if (text[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        std::size_t length = conversion_length(text.substr(i + 1));
        if (length == 0 || next == args.end()) {
            out += text[i];
            continue;
        }
        out += *next++;
        i += length;
    }
    return out;
}

std::string message(int id, std::initializer_list<std::string_view> args) { return fill(string_text(id), args); }

}  // namespace vrx::setup
