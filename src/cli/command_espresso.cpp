// vrx-cli espresso: two-level minimization of a Berkeley PLA file.
//
// By default the strong Espresso (any width, minimum-cover IRREDUNDANT, exact minimization
// of small functions); --classic and --single run the desktop's Espresso II routines. Either
// way the result is compared with its source on the care set before it is written.

#include <malloc.h>

#include <ostream>

#include "app/file_io.h"
#include "base/stop_flag.h"
#include "cli/cli.h"
#include "cli/input_file.h"
#include "cli/output_path.h"
#include "input/berkeley_pla.h"
#include "minimize/espresso/espresso.h"
#include "minimize/espresso/pla.h"
#include "minimize/strong/espresso.h"
#include "minimize/strong/pla.h"

namespace vrx::cli {

namespace {

// Reads a PLA of any width; on failure prints why and answers the exit status in `status`.
std::optional<wide::Pla> load_pla(Context& context, const std::string& path, int& status)
{
    const InputBytes text = read_input_file(path);
    if (!text.bytes) {
        status = context.usage_error(text.error);
        return std::nullopt;
    }
    wide::PlaRead read = wide::read_pla(*text.bytes);
    if (!read.pla) {
        context.prompter.show(read.error);
        status = kRefused;
    }
    return std::move(read.pla);
}

int verify(Context& context, const wide::Pla& source, const std::string& result_path)
{
    int status = kSuccess;
    const std::optional<wide::Pla> result = load_pla(context, result_path, status);
    if (!result)
        return status;
    if (result->inputs != source.inputs || result->outputs != source.outputs) {
        context.err << result_path << ": differs from the source on the care set: the numbers of inputs and outputs differ\n";
        return kRefused;
    }
    std::string problem;
    if (!wide::equal_on_care_set(source, result->on, problem)) {
        context.err << result_path << ": differs from the source on the care set: " << problem << '\n';
        return kRefused;
    }
    if (const std::vector<std::string> loose = wide::cubes_not_prime(source, result->on); !loose.empty())
        context.err << result_path << ": " << loose.size() << " cubes are not prime, the first: " << loose.front() << '\n';
    return kSuccess;
}

// The desktop's routines on the text, within the desktop's limits; the result as PLA text.
std::optional<std::string> classic_result(Context& context, const std::string& text, bool single, int& status)
{
    PlaReadResult read = read_berkeley_pla(text);
    if (!read.pla) {
        context.prompter.show(read.error);
        status = kRefused;
        return std::nullopt;
    }
    const BerkeleyPla& pla = *read.pla;
    Cover f = pla.on;
    Cover d = pla_dont_cares(pla);
    // These routines do not poll a stop flag while they run: Ctrl+C ends the command at once.
    StopFlag stop;
    if (single) {
        std::vector<Cover> results;
        if (!espresso_single_output(f, d, results, stop, context.prompter, EspressoChecker::Skip)) {
            status = kRefused;
            return std::nullopt;
        }
        f = merge_single_output_results(results, pla.inputs, pla.outputs);
    } else if (!espresso_II(f, d, EspressoRoutine::MultipleOutput, stop, context.prompter, EspressoChecker::Skip)) {
        status = kRefused;
        return std::nullopt;
    }
    return write_berkeley_pla(pla, f);
}

}  // namespace

int run_espresso(Context& context)
{
    // The minimizer makes and drops many large working buffers. Kept in the process once
    // freed, instead of going back to the system, they need not be faulted in afresh each time.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    const auto& args = context.options.positional();
    if (args.size() != 1)
        return context.usage_error("espresso takes one FILE.pla");
    if (const auto out = context.options.value("o"))
        if (auto error = output_path_error(*out, args, OutputKind::Plain))
            return context.usage_error(*error);
    const InputBytes input = read_input_file(args.front());
    if (!input.bytes)
        return context.usage_error(input.error);
    const std::string& text = *input.bytes;
    int status = kSuccess;
    const bool classic = context.options.has("classic") || context.options.has("single");
    std::optional<std::string> result_text;
    if (classic && !context.options.value("verify")) {
        result_text = classic_result(context, text, context.options.has("single"), status);
        if (!result_text)
            return status;
    }
    wide::PlaRead read = wide::read_pla(text);
    if (!read.pla) {
        context.prompter.show(read.error);
        return kRefused;
    }
    const wide::Pla& pla = *read.pla;
    if (const auto result_path = context.options.value("verify"))
        return verify(context, pla, *result_path);
    for (const std::string& warning : read.warnings)
        context.err << "vrx-cli: " << warning << '\n';

    wide::Cubes result;
    if (classic) {
        result = wide::read_pla(*result_text).pla->on;
    } else {
        result = wide::espresso_strong(pla.layout(), pla.on, wide::dont_cares(pla), pla.has_off_set() ? &pla.off : nullptr);
        result_text = wide::write_pla(pla, result);
    }
    // The result is written in any case; a difference on the care set is a fault to report.
    std::string problem;
    if (!wide::equal_on_care_set(pla, result, problem)) {
        context.err << "vrx-cli: the result differs from " << args.front() << " on the care set: " << problem << '\n';
        status = kRefused;
    }
    if (const auto out = context.options.value("o")) {
        if (SaveResult saved = save_file_atomically(*out, *result_text); !saved.ok)
            return context.usage_error("cannot write " + *out + ": " + saved.error);
        return status;
    }
    context.out << *result_text;
    return status;
}

}  // namespace vrx::cli
