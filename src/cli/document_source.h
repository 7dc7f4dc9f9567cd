#pragma once
// Reads the FILE argument of a command: a .vlx document, or a plain-text body whose
// parameters come from the document options.

#include <optional>
#include <string>

#include "app/vlx_document.h"

namespace vrx {
class Prompter;
}

namespace vrx::cli {

class Options;

struct LoadResult {
    std::optional<VlxDocument> document;
    std::string title;  // the file's base name, or --title
    int status = 0;     // when there is no document: the exit status (usage error or refusal)
    std::string error;  // a usage error's text; a refusal's message was already shown
};

// Reads the file (`-` for stdin). A .vlx file is opened by the file rules, whose messages
// go through the prompter; a text body takes the document options.
LoadResult load_document(const std::string& path, const Options& options, Prompter& prompter);

}  // namespace vrx::cli
