#pragma once
// Pieces of Verilog text that the combinational and the machine writers share.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vrx::verilog {

// {a, b, c}
std::string concatenation(const std::vector<std::string>& identifiers);
// A sized binary literal of the low `width` bits: 3'b101.
std::string binary_literal(std::uint32_t value, int width);

// The file's first lines: the time unit when a testbench follows (it then holds for both
// modules), what the file holds, and the renamed names.
std::string file_header(bool testbench, const std::string& title, std::string_view what, const std::string& renamings);

// The end of a testbench's initial block: the verdict line and $finish.
inline constexpr std::string_view kVerdict =
    "    if (errors == 0) $display(\"PASS\");\n    else $display(\"FAIL: %0d mismatches\", errors);\n"
    "    $finish;\n  end\nendmodule\n";

}  // namespace vrx::verilog
