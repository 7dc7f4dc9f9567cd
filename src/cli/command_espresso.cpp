#include <fstream>
#include <iostream>
#include <iterator>
#include <ostream>
#include <sstream>

#include "app/file_io.h"
#include "base/stop_flag.h"
#include "cli/cli.h"
#include "cli/input_file.h"
#include "cli/output_path.h"
#include "input/berkeley_pla.h"
#include "minimize/espresso.h"
#include "minimize/espresso_pla.h"

namespace vrx::cli {

namespace {

// Reads a PLA; on failure prints why and answers the exit status in `status`.
std::optional<BerkeleyPla> load_pla(Context& context, const std::string& path, int& status)
{
    const InputBytes text = read_input_file(path);
    if (!text.bytes) {
        status = context.usage_error(text.error);
        return std::nullopt;
    }
    PlaReadResult read = read_berkeley_pla(*text.bytes);
    if (!read.pla) {
        context.prompter.show(read.error);
        status = kRefused;
    }
    return std::move(read.pla);
}

int verify(Context& context, const BerkeleyPla& source, const std::string& result_path)
{
    int status = kSuccess;
    const std::optional<BerkeleyPla> result = load_pla(context, result_path, status);
    if (!result)
        return status;
    std::string problem;
    if (!pla_equal_on_care_set(source, result->on, problem)) {
        context.err << result_path << ": differs from the source on the care set: " << problem << '\n';
        return kRefused;
    }
    return kSuccess;
}

}  // namespace

int run_espresso(Context& context)
{
    const auto& args = context.options.positional();
    if (args.size() != 1)
        return context.usage_error("espresso takes one FILE.pla");
    if (const auto out = context.options.value("o"))
        if (auto error = output_path_error(*out, args, OutputKind::Plain))
            return context.usage_error(*error);
    int status = kSuccess;
    const std::optional<BerkeleyPla> pla = load_pla(context, args.front(), status);
    if (!pla)
        return status;
    if (const auto result_path = context.options.value("verify"))
        return verify(context, *pla, *result_path);

    Cover f = pla->on;
    Cover d = pla_dont_cares(*pla);
    StopFlag stop;
    if (context.options.has("single")) {
        std::vector<Cover> results;
        if (!espresso_single_output(f, d, results, stop, context.prompter))
            return kRefused;
        f = merge_single_output_results(results, pla->inputs, pla->outputs);
    } else if (!espresso_II(f, d, EspressoRoutine::MultipleOutput, stop, context.prompter)) {
        return kRefused;
    }

    const std::string text = write_berkeley_pla(*pla, f);
    if (const auto out = context.options.value("o")) {
        if (SaveResult saved = save_file_atomically(*out, text); !saved.ok)
            return context.usage_error("cannot write " + *out + ": " + saved.error);
        return kSuccess;
    }
    context.out << text;
    return kSuccess;
}

}  // namespace vrx::cli
