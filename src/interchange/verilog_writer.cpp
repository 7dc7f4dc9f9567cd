/*
 * Turns a Sum-of-Products design into one string of Verilog: header, module and, on request, a
 * testbench that instantiates the module. Legal identifiers are claimed first, and the same lists
 * then serve the ports, the assigns and the testbench, so the names agree throughout. One bit
 * order holds everywhere: the first input, or the first function, is the highest bit of its word.
 * Product masks, bus concatenations and expected values all rely on it.
 */
#include "interchange/verilog_writer.h"

#include <random>

#include "input/input_lib.h"
#include "interchange/identifiers.h"
#include "interchange/verilog_text.h"
#include "terms/bits.h"

namespace vrx {

namespace {

using verilog::binary_literal;
using verilog::concatenation;
using verilog::file_header;
using verilog::kVerdict;

// Walks the inputs from the highest bit down: a set mask bit means the input occurs, and its data
// bit chooses plain or inverted. For inputs a, b, c, mask 101 and data 100 give "a & ~c"; b is
// skipped because its mask bit is 0.
std::string product_text(const ChartTerm& product, const std::vector<std::string>& inputs) {
    const int n = static_cast<int>(inputs.size());
    std::string text;
    for (int v = 0; v < n; ++v) {
        const std::uint32_t bit = std::uint32_t{1} << (n - 1 - v);
        if ((product.mask & bit) == 0) continue;
        if (!text.empty()) text += " & ";
        text += ((product.data & bit) != 0 ? "" : "~") + inputs[static_cast<std::size_t>(v)];
    }
    // A product without literals covers every input combination, so it is the constant 1.
    return text.empty() ? "1'b1" : text;
}

std::string sum_text(const std::vector<ChartTerm>& products, const std::vector<std::string>& inputs) {
    // A sum of no products is never true, so the assign still gets a valid right-hand side.
    if (products.empty()) return "1'b0";
    std::string text;
    for (const ChartTerm& product : products) {
        if (!text.empty()) text += " | ";
        const std::string term = product_text(product, inputs);
        // Parentheses appear only around a product of several literals that has neighbours: "(a &
        // b) | ~c", but "a & b" alone. The value is the same without them, as & binds tighter than
        // |.
        text += products.size() > 1 && term.find('&') != std::string::npos ? "(" + term + ")" : term;
    }
    return text;
}

// The combinational testbench: each input combination, #1 later the outputs compared.
std::string combinational_testbench(const SopDesign& design, const std::string& module, const std::string& bench,
                                    const std::vector<std::string>& inputs, const std::vector<std::string>& outputs,
                                    const VerilogOptions& options) {
    const int n = design.variables();
    const int m = static_cast<int>(outputs.size());
    std::string text = "\n// Self-checking testbench: expected outputs computed by Vorlix.\nmodule " +
                       bench + ";\n";
    for (const std::string& input : inputs) text += "  reg " + input + " = 1'b0;\n";
    for (const std::string& output : outputs) text += "  wire " + output + ";\n";
    text += "  integer errors = 0;\n\n  " + module + " dut (";
    std::vector<std::string> ports = inputs;
    ports.insert(ports.end(), outputs.begin(), outputs.end());
    // Ports are connected by name, so this list need not follow the order of the module's port
    // list.
    for (std::size_t i = 0; i < ports.size(); ++i) text += (i == 0 ? "." : ", .") + ports[i] + "(" + ports[i] + ")";
    text += ");\n\n";
    const std::string in_bus = n > 0 ? concatenation(inputs) : "";
    const std::string out_bus = concatenation(outputs);
    // With no inputs the task still gets a one-bit argument [0:0], which nothing reads except the
    // mismatch message.
    text += "  task check(input [" + std::to_string(std::max(n, 1) - 1) + ":0] combination, input [" +
            std::to_string(m - 1) + ":0] expected);\n    begin\n";
    if (n > 0) text += "      " + in_bus + " = combination;\n";
    // The delay lets the assigns settle before the comparison. With !== an x or z output counts as
    // a mismatch; with != the result would be x, which an if takes as false, and the error would
    // pass unnoticed.
    text += "      #1;\n      if (" + out_bus + " !== expected) begin\n        errors = errors + 1;\n"
            "        $display(\"MISMATCH inputs %b: outputs %b, expected %b\", combination, " + out_bus +
            ", expected);\n      end\n    end\n  endtask\n\n  initial begin\n";

    // Packs the outputs for one combination in the order of the output bus: with three functions
    // of which only the first is true, the value is 100.
    auto expected = [&](std::uint32_t x) {
        std::uint32_t value = 0;
        for (int f = 0; f < m; ++f)
            if (design.evaluate(static_cast<std::size_t>(f), x)) value |= std::uint32_t{1} << (m - 1 - f);
        return value;
    };
    const int width = std::max(n, 1);
    // Twelve inputs give 4096 checks. With no inputs the loop runs once, for x = 0, written as
    // 1'b0.
    if (n <= kExhaustiveInputs) {
        for (std::uint32_t x = 0; x < (std::uint32_t{1} << n); ++x)
            text += "    check(" + binary_literal(x, width) + ", " + binary_literal(expected(x), m) + ");\n";
    } else {
        // The generator is seeded from the options, so equal designs and options give the same
        // checks. Combinations are drawn independently and may repeat.
        std::mt19937 random(options.seed);
        for (int i = 0; i < (1 << kExhaustiveInputs); ++i) {
            const std::uint32_t x = static_cast<std::uint32_t>(random()) & full_mask(n);
            text += "    check(" + binary_literal(x, width) + ", " + binary_literal(expected(x), m) + ");\n";
        }
    }
    text += kVerdict;
    return text;
}

}  // namespace

std::string write_verilog(const SopDesign& design, const VerilogOptions& options) {
    IdentifierSpace space(verilog_rules());
    const std::string module = space.claim(design.title);
    const std::string bench = options.testbench ? space.claim(module + "_tb") : std::string();
    // The testbench uses these words itself, for the instance, the counter, the task and its
    // arguments. They are reserved before the port names are claimed, and also when no testbench
    // is asked for.
    space.reserve("dut");
    space.reserve("errors");
    space.reserve("check");
    space.reserve("combination");
    space.reserve("expected");
    const std::vector<std::string> inputs = space.claim_all(design.inputs);
    NameList function_names;
    for (const SopFunction& function : design.functions) function_names.push_back(function.name);
    const std::vector<std::string> outputs = space.claim_all(function_names);

    std::string renamings = renaming_comment("//   ", {design.title}, {module}) +
                            renaming_comment("//   ", design.inputs, inputs) +
                            renaming_comment("//   ", function_names, outputs);
    std::string text =
        file_header(options.testbench, design.title, "minimized Sum-of-Products, one assign per function.", renamings);
    text += "module " + module + " (\n";
    // Each input line can end in a comma because outputs follow; only the last output goes
    // without. The port list therefore needs at least one function.
    for (const std::string& input : inputs) text += "  input  wire " + input + ",\n";
    for (std::size_t f = 0; f < outputs.size(); ++f)
        text += "  output wire " + outputs[f] + (f + 1 < outputs.size() ? ",\n" : "\n");
    text += ");\n";
    // Outputs and functions share an index, because the names were collected from the functions in
    // order.
    for (std::size_t f = 0; f < outputs.size(); ++f)
        text += "  assign " + outputs[f] + " = " + sum_text(design.functions[f].products, inputs) + ";\n";
    text += "endmodule\n";
    if (options.testbench) text += combinational_testbench(design, module, bench, inputs, outputs, options);
    return text;
}

}  // namespace vrx
