#include "app/open_rules.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "app/file_io.h"

namespace vrx {

namespace {

std::string lower_tail(std::string_view path, std::size_t count) {
    std::string tail(path.substr(path.size() - std::min(count, path.size())));
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return tail;
}

OpenDecision open_as(DocKind kind, bool jedec_result = false) {
    return {OpenAction::OpenDocument, kind, jedec_result, {}};
}

OpenDecision refuse(std::string_view message) {
    return {OpenAction::Refuse, DocKind::Text, false, std::string(message)};
}

OpenDecision decide_vlx(std::string_view file_start, const OpenContext& context) {
    constexpr std::uint16_t kHighestKnownCode = 23;
    if (file_start.size() < 2) return refuse(kIncompatibleVlx);
    auto code = static_cast<std::uint16_t>(static_cast<unsigned char>(file_start[0]) |
                                           static_cast<unsigned char>(file_start[1]) << 8);
    if (code > kHighestKnownCode) return refuse(kIncompatibleVlx);
    if (context.solution_open_in_progress && code != kind_code(DocKind::StateTable))
        return refuse(kSolutionMustBeStateTable);
    if (std::optional<DocKind> kind = input_kind_from_code(code)) return open_as(*kind);
    // Codes 0 and 9 to 23: the desktop opens nothing and says nothing; the reason is kept for
    // faces that must say why.
    return {OpenAction::RefuseSilently, DocKind::Text, false,
            "The file is not a Vorlix input document (kind code " + std::to_string(code) + ")."};
}

}  // namespace

bool is_vlx_path(std::string_view path) { return lower_tail(path, 4) == ".vlx"; }

OpenDecision decide_open(std::string_view path, std::string_view file_start, const OpenContext& context) {
    if (is_unfinished_save_name(std::string(path)))
        return refuse("The file " + std::string(path) +
                      " is the temporary file of a save that did not finish; it is not a document.");
    if (is_vlx_path(path)) return decide_vlx(file_start, context);
    if (lower_tail(path, 4) == ".out") {
        // The JEDEC suffix is compared as written: "result_j.out" is an ordinary output.
        bool jedec = path.size() >= 6 && path.substr(path.size() - 6) == "_J.out";
        if (jedec && context.jedec_result_open) return refuse(kCloseJedecResults);
        return open_as(DocKind::Output, jedec);
    }
    // ".txt" and every other name open as plain text.
    return open_as(DocKind::Text);
}

OpenDecision decide_open_path(const std::string& path, const OpenContext& context) {
    if (!is_vlx_path(path)) return decide_open(path, {}, context);
    std::ifstream file(path, std::ios::binary);
    if (!file) return refuse("Cannot open the file " + path + ".");
    char head[2] = {};
    file.read(head, 2);
    return decide_open(path, std::string_view(head, static_cast<std::size_t>(file.gcount())), context);
}

std::string output_window_title(std::string_view input_title, bool checker, bool jedec) {
    std::string title(input_title.substr(0, input_title.find('.')));
    return title + (checker ? "_C" : jedec ? "_J" : "_O");
}

}  // namespace vrx
