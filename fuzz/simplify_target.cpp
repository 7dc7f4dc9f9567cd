// Small bodies of the text kinds that pass their check go through the whole Simplification
// command: every routine, either form, the report written. The first three bytes pick the
// kind with its counts, the routine and the options; the body is at most 200 characters.
// Up to five variables, four for Petrick's method: its product of sums grows exponentially,
// and a cyclic chart of five variables (0.1 s in a release build, thousands of minimal
// solutions) takes the sanitizers past a second.

#include <algorithm>

#include "app/document_simplify.h"
#include "base/stop_flag.h"
#include "counting_prompter.h"
#include "fuzz_targets.h"
#include "minimize/output_text.h"

namespace vrx::fuzz {

Finding simplify_small_bodies(std::string_view data) {
    if (data.size() < 3 || data.size() > 203) return std::nullopt;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(data[i]); };
    const auto kind = static_cast<DocKind>(1 + byte(0) % 4);
    std::optional<VlxDocument> doc = new_vlx_document(kind);
    doc->params.variables = static_cast<std::uint8_t>(1 + byte(0) / 4 % 5);
    doc->params.functions = static_cast<std::uint8_t>(1 + byte(0) / 20 % 3);
    doc->params.format = static_cast<char>('0' + byte(1) % (kind == DocKind::Equations ? 2 : 4));
    *body_text(*doc) = std::string(data.substr(3));

    SimplifyOptions options;
    options.routine = static_cast<Routine>('0' + byte(1) / 4 % 5);
    if (options.routine == Routine::PetrickAll || options.routine == Routine::Petrick5)
        doc->params.variables = std::min<std::uint8_t>(doc->params.variables, 4);
    options.form = byte(1) & 0x40 ? EquationForm::ProductOfSums : EquationForm::SumOfProducts;
    options.output_format = static_cast<OutputFormat>('0' + byte(2) % 3);
    options.complemented = (byte(2) & 0x08) != 0;
    options.all_primes = (byte(2) & 0x10) != 0;
    options.essentials = (byte(2) & 0x20) != 0;
    options.costs = (byte(2) & 0x40) != 0;

    CountingPrompter prompter;
    OutputText out;
    StopFlag stop;
    if (simplify_document(*doc, options, out, prompter, stop) == SimplifyOutcome::Written && out.text().empty())
        return std::string("a simplification written without a report");
    return std::nullopt;
}

}  // namespace vrx::fuzz
