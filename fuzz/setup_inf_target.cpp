// Any text read as SETUP.INF gives a description or a message, never a crash; a description
// that is not refused names only paths inside the destination.

#include <filesystem>
#include <variant>

#include "fuzz_targets.h"
#include "setup/install_paths.h"
#include "setup/setup_inf.h"

namespace vrx::fuzz {

Finding read_setup_inf(std::string_view data) {
    using namespace vrx::setup;
    auto result = parse_setup_inf(data);
    if (auto* problem = std::get_if<InfProblem>(&result))
        return problem->message.empty() ? Finding("a refused SETUP.INF has no message") : std::nullopt;
    const SetupInf& inf = std::get<SetupInf>(result);
    if (refusal_of(inf)) return std::nullopt;
    const std::filesystem::path root = "/dest";
    for (const FileEntry& entry : inf.files) {
        const auto inside = file_path(root, inf, entry).lexically_relative(root);
        if (inside.empty() || *inside.begin() == "..") return "a file leaves the destination: " + inside.string();
    }
    return std::nullopt;
}

}  // namespace vrx::fuzz
