/*
 * Loads a finite state machine from a KISS2 file or a state graph, and writes one as KISS2,
 * Verilog or BLIF; the file extension picks the form on both sides. The reduce command joins the
 * two: it checks options and output path, loads the machine, reduces it exactly, makes its
 * transitions disjoint, then saves or prints it. A failed load returns no machine but an exit
 * status, its message already given, so callers just pass the status on.
 */
#include "cli/machine_flow.h"

#include <filesystem>
#include <ostream>

#include "app/file_io.h"
#include "cli/cli.h"
#include "cli/document_source.h"
#include "cli/input_file.h"
#include "cli/interrupt_stop.h"
#include "cli/output_path.h"
#include "cli/text_output.h"
#include "graph/state_graph_payload.h"
#include "interchange/blif.h"
#include "interchange/verilog_writer.h"
#include "machine/machine_reduction.h"
#include "machine/machine_sources.h"

namespace vrx::cli {

namespace {

// Lower-cases the extension, so "Lock.KISS2" gives ".kiss2". The cast to unsigned char is needed
// because std::tolower is undefined for negative values, which a plain char can hold.
std::string extension_of(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return ext;
}

}  // namespace

bool is_kiss2_path(const std::string& path) {
    const std::string ext = extension_of(path);
    return ext == ".kiss2" || ext == ".kiss";
}

MachineLoad load_machine(Context& context, const std::string& path) {
    // Without --title the machine is named after its file: "work/lock.kiss2" gives "lock".
    const std::string title = context.options.value_or("title", std::filesystem::path(path).stem().string());
    if (is_kiss2_path(path)) {
        InputBytes input = read_input_file(path);
        if (!input.bytes) return {std::nullopt, context.usage_error(input.error)};
        Kiss2Machine read = read_kiss2_machine(*input.bytes, title);
        if (!read.machine) {
            // A file that can't be read is a usage error, while one that is read but holds no
            // valid machine is a refusal, with a different exit status.
            context.prompter.show(read.error);
            return {std::nullopt, kRefused};
        }
        return {std::move(read.machine), kSuccess};
    }
    LoadResult loaded = load_input(context, path);
    if (!loaded.document) return {std::nullopt, loaded.status};
    if (loaded.document->kind() != DocKind::StateGraph)
        return {std::nullopt, context.usage_error("a machine comes from a KISS2 file or a state graph")};
    StateGraphPayload graph = std::get<StateGraphPayload>(loaded.document->payload);
    std::optional<Machine> machine = read_graph_machine(graph.graph, graph.window.params, title, context.prompter);
    if (!machine) return {std::nullopt, kRefused};
    return {std::move(machine), kSuccess};
}

// An empty result means the path will do. The extension is tested first, then the path is checked
// against the input file.
std::optional<std::string> machine_output_error(const std::string& out, const std::string& input) {
    const std::string ext = extension_of(out);
    if (ext != ".kiss2" && ext != ".kiss" && ext != ".v" && ext != ".blif")
        return "a machine is written as .kiss2, .v or .blif";
    const std::string inputs[] = {input};
    return output_path_error(out, inputs, OutputKind::Plain);
}

int write_machine(Context& context, const Machine& machine, const std::string& path) {
    const std::string ext = extension_of(path);
    std::string text;
    if (ext == ".v") {
        VerilogOptions options;
        options.testbench = context.options.has("testbench");
        text = write_verilog_machine(machine, options);
    } else if (ext == ".blif") {
        text = write_blif_machine(machine);
    } else {
        // Any extension other than .v and .blif ends up here, so callers must pass the path
        // through machine_output_error first.
        text = write_kiss2_machine(machine);
    }
    SaveResult saved = save_file_atomically(path, text);
    if (!saved.ok) return context.usage_error(saved.error);
    return kSuccess;
}

int run_reduce_machine(Context& context) {
    // Relies on the command line having at least one positional argument; front() on an empty list
    // is undefined.
    const std::string input = context.options.positional().front();
    const std::optional<std::string> out = context.options.value("o");
    if (!context.options.has("exact")) return context.usage_error("a KISS2 file or state graph is reduced with --exact");
    if (context.options.has("overwrite") || context.options.has("chart"))
        return context.usage_error("--overwrite and --chart take a state table");
    // The output path is checked before the machine is loaded, so a bad name is reported before a
    // possibly long reduction.
    if (out)
        if (auto error = machine_output_error(*out, input)) return context.usage_error(*error);
    MachineLoad loaded = load_machine(context, input);
    if (!loaded.machine) return loaded.status;
    MachineReduction reduced = ReduceMachineExactly(*loaded.machine, &interrupt_stop_flag());
    if (!reduced.done) {
        // An empty error text means the search was stopped through the interrupt flag. The
        // unfinished result is dropped and nothing is written.
        context.prompter.show(reduced.error.empty() ? std::string("The exact reduction was stopped.") : reduced.error);
        return kRefused;
    }
    // Done before the output is chosen, so the saved file and the printed text hold the same
    // transitions.
    make_transitions_disjoint(reduced.machine);
    if (out) return write_machine(context, reduced.machine, *out);
    write_text(context.out, write_kiss2_machine(reduced.machine), false);
    return kSuccess;
}

}  // namespace vrx::cli
