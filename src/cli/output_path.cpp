#include "cli/output_path.h"

#include <filesystem>

#include "app/file_io.h"
#include "app/open_rules.h"

namespace vrx::cli {

std::optional<std::string> output_path_error(const std::string& out, std::span<const std::string> inputs,
                                             OutputKind kind) {
    if (kind == OutputKind::Document && !is_vlx_path(out)) return "-o " + out + ": a document is written to a .vlx file";
    if (auto what = not_a_regular_file(out))
        return "-o " + out + " is " + *what + ", not a regular file; only a regular file is written";
    for (const std::string& input : inputs) {
        std::error_code ec;
        if (input != "-" && std::filesystem::equivalent(out, input, ec))
            return "-o " + out + " is the input file " + input + "; it would be overwritten";
    }
    return std::nullopt;
}

}  // namespace vrx::cli
