#pragma once
// Reads the FILE argument of a command: a plain-text body with its parameters given as options.

#include <optional>
#include <string>
#include <vector>

#include "input/input_params.h"

namespace vrx::cli {

class Options;

// Document kind codes.
enum class DocKind : int { Terms = 1, Equations = 2, TruthTable = 3, PlaTable = 4, StateTable = 5 };

struct SourceDocument {
    DocKind kind = DocKind::Terms;
    InputParams params;
    std::vector<std::string> input_names;     // entered names; empty for default names
    std::vector<std::string> function_names;
    std::string body;                         // lines joined with CR LF, as a window holds it
    std::string title;                        // for reports and derived titles
};

struct LoadResult {
    std::optional<SourceDocument> document;
    std::string error;  // why the file or the options could not be used
};

// Reads the file (`-` for stdin) and applies the document options.
LoadResult load_document(const std::string& path, const Options& options);

}  // namespace vrx::cli
