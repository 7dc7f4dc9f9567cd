#pragma once
// SM chart documents for the commands: telling an SM chart file from other documents, its
// Check Syntax and its conversion to a PLA table.

#include <optional>
#include <string>

#include "app/vlx_document.h"
#include "sequential/convert_to_pla.h"

namespace vrx::cli {

struct Context;

// The file is a .vlx document of kind 7 (its first two bytes say so).
bool is_sm_chart_file(const std::string& path);

// Check Syntax of an SM chart document: kSuccess, or kRefused after its message.
int check_sm_chart(Context& context, const VlxDocument& doc);

// Convert to PLA Table of the SM chart in FILE; none when it cannot be read (status holds the
// exit status) or the conversion refused it (its message shown, status kRefused).
std::optional<PlaConversion> sm_chart_pla(Context& context, const std::string& path, int& status);

}  // namespace vrx::cli
