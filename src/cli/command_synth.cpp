// synth: the whole machine flow without a state table's limits — exact reduction, state
// encoding, the strong Espresso on the next-state and output functions, and export.

#include <chrono>
#include <filesystem>
#include <ostream>

#include "app/file_io.h"
#include "cli/cli.h"
#include "cli/interrupt_stop.h"
#include "cli/machine_flow.h"
#include "cli/output_path.h"
#include "machine/machine_reduction.h"
#include "machine/machine_sources.h"
#include "machine/machine_synthesis.h"

namespace vrx::cli {

namespace {

// The command line's word for Adjacency is "auto"; "adjacency" itself is not accepted here. An
// unknown word gives none, which the callers turn into a usage error.
std::optional<Encoding> encoding_named(const std::string& name) {
    if (name == "binary") return Encoding::Binary;
    if (name == "gray") return Encoding::Gray;
    if (name == "one-hot") return Encoding::OneHot;
    if (name == "auto") return Encoding::Adjacency;
    return std::nullopt;
}

// The name for the report, not the inverse of encoding_named: a run started with "auto" can be
// reported as "adjacency".
std::string encoding_name(Encoding encoding) {
    switch (encoding) {
    case Encoding::Binary: return "binary";
    case Encoding::Gray: return "gray";
    case Encoding::OneHot: return "one-hot";
    case Encoding::Adjacency: return "adjacency";
    }
    // Reached just for a value outside the four enumerators; it also gives the function a return
    // on each path.
    return {};
}

// The extension comes with its dot, so "OUT.PLA" gives ".pla" and a name without one gives an
// empty text. The cast to unsigned char is needed because tolower is undefined for negative values
// other than EOF.
std::string lower_extension(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return ext;
}

}  // namespace

// Encodes the machine's states as loaded, with no reduction before it, and prints one line per
// state. With -o the next-state and output functions under these codes are written as a PLA.
int run_assign_machine(Context& context) {
    const auto& args = context.options.positional();
    const std::optional<std::string> out = context.options.value("o");
    const std::optional<Encoding> encoding = encoding_named(context.options.value_or("encoding", "binary"));
    if (!encoding) return context.usage_error("--encoding is binary, gray, one-hot or auto");
    if (out) {
        if (lower_extension(*out) != ".pla") return context.usage_error("assign writes a machine's encoded functions as .pla");
        if (auto error = output_path_error(*out, args, OutputKind::Plain)) return context.usage_error(*error);
    }
    MachineLoad loaded = load_machine(context, args.front());
    if (!loaded.machine) return loaded.status;
    // Changes the machine in place, so it comes before both the encoding and the PLA text, which
    // then work from the same transitions.
    make_transitions_disjoint(*loaded.machine);
    const StateCodes codes = encode_states(*loaded.machine, *encoding);
    // codes and states run in step: codes[s] is the code of states[s]. The list is printed before
    // the save, so it is there even when the save fails.
    for (std::size_t s = 0; s < codes.size(); ++s) context.out << loaded.machine->states[s].name << " " << codes[s] << "\n";
    if (!out) return kSuccess;
    SaveResult saved = save_file_atomically(*out, encoded_pla_text(*loaded.machine, codes));
    return saved.ok ? kSuccess : context.usage_error(saved.error);
}

// Loads a machine, reduces it, splits its transitions, then either writes it as KISS2 or goes on
// to encoding, synthesis, report and export. The options and the output name are checked first, so
// a long run cannot end on a mistyped extension.
int run_synth(Context& context) {
    const auto& args = context.options.positional();
    if (args.size() != 1) return context.usage_error("synth takes one FILE (a KISS2 file or a state graph)");
    const std::optional<std::string> out = context.options.value("o");
    const std::string encodingText = context.options.value_or("encoding", "auto");
    const std::optional<Encoding> encoding = encoding_named(encodingText);
    if (!encoding) return context.usage_error("--encoding is binary, gray, one-hot or auto");
    // Empty without -o, so the KISS2 branch below is taken just when there is an output path to
    // dereference.
    const std::string ext = out ? lower_extension(*out) : std::string();
    if (out) {
        if (ext != ".v" && ext != ".blif" && ext != ".pla" && ext != ".kiss2" && ext != ".kiss")
            return context.usage_error("synth writes .v, .blif, .pla or .kiss2");
        if (auto error = output_path_error(*out, args, OutputKind::Plain)) return context.usage_error(*error);
    }
    const auto start = std::chrono::steady_clock::now();
    MachineLoad loaded = load_machine(context, args.front());
    if (!loaded.machine) return loaded.status;
    Machine machine = std::move(*loaded.machine);
    // Taken before the reduction replaces the machine, for the "before -> after" line of the
    // report.
    const std::size_t before = machine.states.size();
    MachineReduction reduced = ReduceMachineExactly(machine, &interrupt_stop_flag());
    if (reduced.done) {
        machine = std::move(reduced.machine);
    } else {
        // A reduction that is not done with an empty error was stopped, and that ends the command.
        // With an error text the run goes on with the machine it has, so the two state counts
        // reported are then equal.
        if (reduced.error.empty()) {
            context.prompter.show("The exact reduction was stopped.");
            return kRefused;
        }
        // The machine stays as it is: every later step still works on it.
        context.prompter.show(reduced.error + "; the machine is kept unreduced.");
    }
    // Must follow the reduction, which may have put a new machine with new transitions in place.
    make_transitions_disjoint(machine);
    // A KISS2 file holds symbolic states, so this leaves before any encoding, and the one-hot
    // limit below does not apply to it.
    if (ext == ".kiss2" || ext == ".kiss") {
        context.out << "states: " << before << " -> " << machine.states.size() << "\n";
        SaveResult saved = save_file_atomically(*out, write_kiss2_machine(machine));
        return saved.ok ? kSuccess : context.usage_error(saved.error);
    }
    // One-hot spends a bit on each state. The limit is tested on the reduced machine, so 5000
    // states that shrink to 4000 are accepted.
    if (*encoding == Encoding::OneHot && machine.states.size() > 4096)
        return context.usage_error("one-hot takes at most 4096 states");
    // Passed to synthesize_best for the adjacency request, and read again by the report, which
    // names this value and not the option's word.
    Encoding used = *encoding;
    const SynthesizedMachine result = *encoding == Encoding::Adjacency
                                          ? synthesize_best(machine, used)
                                          : synthesize_machine(machine, encode_states(machine, *encoding));
    // The time covers loading, reduction and synthesis, but not the export that follows.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    context.out << "states: " << before << " -> " << machine.states.size() << "\n"
                << "encoding: " << encoding_name(used) << "\n"
                << "state bits: " << result.stateVariables.size() << "\n"
                << "cubes: " << result.cover.size() << "\n"
                << "literals: " << result.literals << "\n";
    if (context.options.has("seconds")) context.out << "seconds: " << seconds << "\n";
    if (!out) return kSuccess;
    // The extension was checked at the start and KISS2 has returned already, so the last branch
    // can mean just .pla.
    const std::string text = ext == ".v"      ? synthesized_verilog(result)
                             : ext == ".blif" ? synthesized_blif(result)
                                              : synthesized_pla(result);
    SaveResult saved = save_file_atomically(*out, text);
    return saved.ok ? kSuccess : context.usage_error(saved.error);
}

}  // namespace vrx::cli
