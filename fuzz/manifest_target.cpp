// Any text read as setup's SETUP.MANIFEST gives a manifest or a message, never a crash; a
// manifest written again reads back as the same manifest.

#include <variant>

#include "fuzz_targets.h"
#include "setup/manifest.h"

namespace vrx::fuzz {

Finding read_manifest_round_trip(std::string_view data) {
    using namespace vrx::setup;
    auto first = parse_manifest(data);
    if (auto* problem = std::get_if<std::string>(&first))
        return problem->empty() ? Finding("a refused manifest has no message") : std::nullopt;
    const std::string text = manifest_text(std::get<Manifest>(first));
    auto second = parse_manifest(text);
    if (auto* problem = std::get_if<std::string>(&second)) return "a written manifest is refused: " + *problem;
    if (manifest_text(std::get<Manifest>(second)) != text) return "a written manifest reads back otherwise";
    return std::nullopt;
}

}  // namespace vrx::fuzz
