#pragma once
// How a file is opened: by the lower-cased last four characters of its path and, for .vlx
// files, by the kind code in their first two bytes.

#include <optional>
#include <string>
#include <string_view>

#include "storage/document_kind.h"

namespace vrx {

inline constexpr std::string_view kIncompatibleVlx =
    "File with extension '*.vlx' could not be opened.\nIt has an incompatible file format.";
inline constexpr std::string_view kSolutionMustBeStateTable =
    "Invalid File ID -  could not be opened:\nSolution file must be a State Table";
inline constexpr std::string_view kCloseJedecResults = "Close active Jedec results before opening new results!";

// What the application is doing while the file is opened.
struct OpenContext {
    bool solution_open_in_progress = false;  // OpenSolutionFile: only state tables are accepted
    bool jedec_result_open = false;          // a current JEDEC object exists
};

enum class OpenAction {
    OpenDocument,     // open the file as a document of `kind`
    Refuse,           // show `message`; nothing opens
    RefuseSilently,   // nothing opens and nothing is shown (`message` says why, for a log)
};

struct OpenDecision {
    OpenAction action = OpenAction::RefuseSilently;
    DocKind kind = DocKind::Text;
    bool jedec_result = false;  // an output file ending in "_J.out": becomes the JEDEC result
    std::string message;
};

// True when the path names a .vlx document (its last four characters, in any case).
bool is_vlx_path(std::string_view path);

// The decision for a path; `file_start` holds the file's first bytes (at least two when the
// file has them) and is looked at only for .vlx paths.
OpenDecision decide_open(std::string_view path, std::string_view file_start, const OpenContext& context);

// The same, reading the first bytes of a .vlx file from disk; a file that cannot be read is
// refused with the reason.
OpenDecision decide_open_path(const std::string& path, const OpenContext& context);

// The title of a new output window of an input window: the input title up to its first
// period, then "_C" (checker), else "_J" (JEDEC), else "_O".
std::string output_window_title(std::string_view input_title, bool checker, bool jedec);

}  // namespace vrx
