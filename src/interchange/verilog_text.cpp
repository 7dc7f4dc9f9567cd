/*
 * Builds the small pieces of Verilog source, as plain strings, from which a module and its
 * testbench are put together; callers join the pieces in order.
 */
#include "interchange/verilog_text.h"

#include "input/input_lib.h"
#include "interchange/identifiers.h"

namespace vrx::verilog {

std::string concatenation(const std::vector<std::string>& identifiers) {
    std::string text = "{";
    for (std::size_t i = 0; i < identifiers.size(); ++i) text += (i == 0 ? "" : ", ") + identifiers[i];
    return text + "}";
}

std::string binary_literal(std::uint32_t value, int width) {
    return std::to_string(width) + "'b" + value_to_text(value, format_code::Binary, width);
}

std::string file_header(bool testbench, const std::string& title, std::string_view what, const std::string& renamings) {
    std::string text = testbench ? "`timescale 1ns/1ps\n" : "";
    text += "// " + comment_text(title) + " written by Vorlix: " + std::string(what) + "\n";
    // The renamings are appended as they come, so the caller must pass lines that already start
    // with a comment mark and end in a newline.
    if (!renamings.empty()) text += "// Names made legal Verilog identifiers (identifier = name in Vorlix):\n" + renamings;
    return text;
}

}  // namespace vrx::verilog
