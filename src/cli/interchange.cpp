/*
 * Finds the import and export functions for a path by its extension. The search and the list of
 * extensions for messages walk the same table, so a format entered there is both recognized and
 * named, in the order of its entry.
 */
#include "cli/interchange.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <vector>

#include "cli/cli.h"

namespace vrx::cli {

namespace {

// Every format that import and export know; a new format adds its entry here.
const std::vector<std::reference_wrapper<const InterchangeFormat>>& formats() {
    // Built on the first call, so it does not depend on the order in which other files initialize
    // their statics. The wrappers refer to the one definition of each format and copy nothing.
    static const std::vector<std::reference_wrapper<const InterchangeFormat>> all{kiss2_format(), pla_format(), verilog_format(),
                                                                                 blif_format(), csv_format()};
    return all;
}

bool ends_with_nocase(std::string_view text, std::string_view tail) {
    // Without this test a path shorter than the extension would put the start of the comparison
    // before the text.
    if (tail.size() > text.size()) return false;
    // Only the path's character is lowered: "ADD.BLIF" matches ".blif", but an extension entered
    // in capitals would never match.
    return std::equal(tail.begin(), tail.end(), text.end() - static_cast<std::ptrdiff_t>(tail.size()),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

}  // namespace

std::optional<VlxDocument> document_or_error(Context& context, std::optional<VlxDocument> document,
                                             const std::string& error) {
    if (!document) context.prompter.show(error);
    return document;
}

const InterchangeFormat* find_interchange_format(std::string_view path) {
    for (const InterchangeFormat& format : formats())
        for (std::string_view extension : format.extensions)
            if (ends_with_nocase(path, extension)) return &format;
    return nullptr;
}

std::string interchange_extensions() {
    std::string list;
    for (const InterchangeFormat& format : formats())
        for (std::string_view extension : format.extensions) list += (list.empty() ? "" : ", ") + std::string(extension);
    return list;
}

}  // namespace vrx::cli
