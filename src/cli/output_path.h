#pragma once
// The -o file of a command, checked before any work: it must not be an input of the same
// command, a document is written only to a .vlx file, and a device, FIFO or folder is never
// replaced.

#include <optional>
#include <span>
#include <string>

namespace vrx::cli {

enum class OutputKind { Document, Plain };

// The usage error's text, or nothing when the path may be written. An input is the same file
// when both names lead to it, also through links; "-" (stdin) is no file.
std::optional<std::string> output_path_error(const std::string& out, std::span<const std::string> inputs,
                                             OutputKind kind);

}  // namespace vrx::cli
