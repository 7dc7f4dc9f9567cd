// libFuzzer target: any text, read as SETUP.INF, must give a description or a message, never a
// crash; a description that is not refused names only paths inside the destination.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "setup/install_paths.h"
#include "setup/setup_inf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vrx::setup;
    auto result = parse_setup_inf(std::string_view(reinterpret_cast<const char*>(data), size));
    if (auto* problem = std::get_if<InfProblem>(&result)) {
        if (problem->message.empty()) std::abort();
        return 0;
    }
    const SetupInf& inf = std::get<SetupInf>(result);
    if (refusal_of(inf)) return 0;
    const std::filesystem::path root = "/dest";
    for (const FileEntry& entry : inf.files) {
        const std::filesystem::path path = file_path(root, inf, entry);
        auto inside = path.lexically_relative(root);
        if (inside.empty() || *inside.begin() == "..") std::abort();
    }
    return 0;
}
